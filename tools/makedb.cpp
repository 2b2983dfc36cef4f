// Makes a database file from SQL scripts: the tables, the rows, and the verifier of the password.
//   makedb [--password P] [--iterations N] OUT.mdb SCRIPT.sql [SCRIPT.sql ...]
// A script names the folder of OUT.mdb by the parameter :program_folder, which is bound as a value, so
// that no folder name (an apostrophe in "O'Brien") can change what a statement does.

#include "database/NameKey.h"
#include "database/PasswordSetting.h"
#include "database/PasswordVerifier.h"
#include "database/SecurityTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Prints the message to stderr with a "makedb:" prefix and returns 1, so that main can return it
// directly as the exit status.
int fail(const QString& message) {
    std::fprintf(stderr, "makedb: %s\n", qPrintable(message));
    return 1;
}

// Runs SQL with no row callback; on failure it copies SQLite's message (or "unknown error" if
// there is none) into *error and frees the SQLite-allocated buffer. main uses it only for BEGIN
// and COMMIT.
bool exec(sqlite3* db, const QByteArray& sql, QString* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *error = QString::fromUtf8(message ? message : "unknown error");
    sqlite3_free(message);
    return false;
}

const char kFolderParameter[] = ":program_folder";

// Runs a script statement by statement, binding :program_folder in every statement that names it.
bool runScript(sqlite3* db, const QByteArray& sql, const QByteArray& folder, QString* error) {
    // Each sqlite3_prepare_v2 call compiles only the first statement in [next, end) and sets tail
    // just past it; the loop advances next to tail until the whole buffer is consumed.
    const char* next = sql.constData();
    const char* const end = next + sql.size();
    while (next < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, next, int(end - next), &stmt, &tail) != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
        next = tail;
        if (!stmt)
            continue; // only blanks or comments were left
        bool ok = true;
        // Every parameter must be :program_folder, or the script fails. A bare "?" has no name and
        // is reported as "unknown parameter ?". SQLITE_TRANSIENT makes SQLite take its own copy of
        // the folder bytes.
        for (int i = 1; ok && i <= sqlite3_bind_parameter_count(stmt); ++i) {
            const char* name = sqlite3_bind_parameter_name(stmt, i);
            if (name && qstrcmp(name, kFolderParameter) == 0) {
                ok = sqlite3_bind_text(stmt, i, folder.constData(), int(folder.size()), SQLITE_TRANSIENT) ==
                     SQLITE_OK;
            } else {
                *error = QStringLiteral("unknown parameter %1").arg(QString::fromUtf8(name ? name : "?"));
                sqlite3_finalize(stmt);
                return false;
            }
        }
        // rc starts as SQLITE_ROW so that a failed bind skips stepping and still reaches the error
        // branch. Rows from a SELECT are stepped through and discarded, and only SQLITE_DONE
        // counts as success.
        int rc = SQLITE_ROW;
        while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (!ok || rc != SQLITE_DONE) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(stmt);
            return false;
        }
        sqlite3_finalize(stmt);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString password = settings::databasePassword();
    int iterations = db::PasswordVerifier::kDefaultIterations;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return fail(option + QStringLiteral(" needs a value"));
        if (option == QLatin1String("--password"))
            password = args.takeFirst();
        else if (option == QLatin1String("--iterations"))
            iterations = args.takeFirst().toInt();
        else
            return fail(QStringLiteral("unknown option ") + option);
    }
    // At least two positional arguments must remain: OUT.mdb and one or more scripts.
    if (args.size() < 2 || iterations <= 0)
        return fail(QStringLiteral("usage: makedb [--password P] [--iterations N] OUT.mdb SCRIPT.sql..."));

    const QString out = args.takeFirst();
    if (QFileInfo::exists(out))
        return fail(out + QStringLiteral(" exists already"));
    const QString folder = QFileInfo(out).absolutePath();

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(out).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return fail(QStringLiteral("cannot create ") + out);
    db::registerNameKey(db); // the name index is built on it

    QString error;
    // All scripts and the security table share one transaction. A failure at any step stops the
    // loop, skips COMMIT, and deletes the partly built file.
    bool ok = exec(db, "BEGIN", &error);
    for (const QString& script : std::as_const(args)) {
        if (!ok)
            break;
        QFile file(script);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read ") + script;
            ok = false;
            break;
        }
        ok = runScript(db, file.readAll(), folder.toUtf8(), &error);
        if (!ok)
            error = script + QStringLiteral(": ") + error;
    }
    if (ok) {
        error = db::writeSecurityTable(db, password, iterations);
        ok = error.isEmpty();
    }
    ok = ok && exec(db, "COMMIT", &error);
    // The connection is closed before the file is removed on failure.
    sqlite3_close(db);
    if (!ok) {
        QFile::remove(out);
        return fail(error);
    }
    return 0;
}
