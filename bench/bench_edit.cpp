// Times the edit and the deletion of a popular stallion on a large register: the program's own
// editing::applyEdit and editing::deleteFromAllPedigrees, each on a connection opened for it as the
// main window's procedures do, against the plain statements of the same change (each row selected by
// the name's key, one statement a field and row, one for each kind of link, one for each row's name) run
// with plain SQLite calls in one transaction: the file opened as the plain side of every benchmark opens
// it, each statement prepared once, the connection closed.
//   bench_edit FILE.mdb [--rounds R] [--password P]
// Each side works on its own copy of FILE.mdb (made next to it and removed at the end), so both start
// from the same rows. A rename round renames the register's most popular stallion and back on the next
// round; a deletion round deletes another of the popular stallions on both copies. The figures are the
// medians of R rounds after one warm-up. The aim: ours takes at most 1.5 times as long as the plain side.

#include "BenchSupport.h"
#include "database/Records.h"
#include "editing/PedigreeEdits.h"
#include "shared/Globals.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr double kAim = 1.5;

// Prints one figure with its aim; false when it missed it.
bool printRatio(const char* name, double ours, double plain) {
    const double ratio = ours / plain;
    std::printf("%-40s %12.1f %12.1f %8.2f  at most %.1fx  %s\n", name, ours, plain, ratio, kAim,
                ratio <= kAim ? "PASS" : "OVER");
    return ratio <= kAim;
}

void check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "bench_edit: %s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The statements of one edit or deletion, prepared once on the plain side's connection.
class Plain {
public:
    Plain(sqlite3* db, const QStringList& statements) : db_(db) {
        for (const QString& sql : statements) {
            sqlite3_stmt* stmt = nullptr;
            check(db_,
                  sqlite3_prepare_v3(db_, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt,
                                     nullptr),
                  "prepare");
            stmts_.push_back(stmt);
        }
        check(db_, sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr), "prepare");
        check(db_, sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr), "prepare");
    }
    ~Plain() {
        for (sqlite3_stmt* s : stmts_)
            sqlite3_finalize(s);
        sqlite3_finalize(begin_);
        sqlite3_finalize(commit_);
    }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;

    // Runs statement i with its values; each value's bytes live until the step is done.
    void run(std::size_t i, const std::vector<QByteArray>& values) {
        sqlite3_stmt* stmt = stmts_.at(i);
        for (std::size_t v = 0; v < values.size(); ++v)
            sqlite3_bind_text(stmt, int(v + 1), values[v].constData(), int(values[v].size()), SQLITE_STATIC);
        check(db_, sqlite3_step(stmt), "step");
        sqlite3_reset(stmt);
    }
    void begin() { step(begin_); }
    void commit() { step(commit_); }

private:
    void step(sqlite3_stmt* stmt) {
        check(db_, sqlite3_step(stmt), "step");
        sqlite3_reset(stmt);
    }
    sqlite3* db_;
    std::vector<sqlite3_stmt*> stmts_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

const char* const kFields[] = {"reg",      "breed",     "Color",    "Owner",  "Height",
                               "markings", "birthdate", "nickname", "awards", "Picture"};

// The plain rename on a register where no two horses share a name key: two statements a field (the horse
// record, then its companion record), the sire and dam links, the two rows' names.
QStringList plainRename() {
    QStringList statements;
    for (const char* field : kFields) {
        const QString sql = QStringLiteral("UPDATE Pedigree SET %1 = ?1 WHERE namekey(prodogy) = namekey(?2) "
                                           "AND %1 = ?3")
                                .arg(QLatin1String(field));
        statements << sql << sql;
    }
    return statements
           << QStringLiteral("UPDATE Pedigree SET sire = ?1 WHERE namekey(sire) = namekey(?2)")
           << QStringLiteral("UPDATE Pedigree SET dam = ?1 WHERE namekey(dam) = namekey(?2)")
           << QStringLiteral("UPDATE Pedigree SET prodogy = ?1 WHERE namekey(prodogy) = namekey(?2)")
           << QStringLiteral("UPDATE Pedigree SET prodogy = ?1 WHERE namekey(prodogy) = namekey(?2)");
}

QStringList plainDeletion() {
    return {QStringLiteral("UPDATE Pedigree SET sire = 'Unknown' WHERE namekey(sire) = namekey(?1)"),
            QStringLiteral("UPDATE Pedigree SET dam = 'Unknown' WHERE namekey(dam) = namekey(?1)"),
            QStringLiteral("DELETE FROM Pedigree WHERE namekey(prodogy) = namekey(?1)"),
            QStringLiteral("DELETE FROM Pedigree WHERE namekey(prodogy) = namekey(?1)")};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bench::Arguments args =
        bench::parseArguments(app.arguments(), 1, 11, "bench_edit FILE.mdb [--rounds R] [--password P]");
    qputenv("BLOODLINERY_PASSWORD", args.password.toUtf8());
    const QString source = QFileInfo(args.positional.at(0)).absoluteFilePath();
    const QString oursPath = source + QStringLiteral(".edit-ours");
    const QString plainPath = source + QStringLiteral(".edit-plain");
    for (const QString& copy : {oursPath, plainPath}) {
        QFile::remove(copy);
        if (!QFile::copy(source, copy)) {
            std::fprintf(stderr, "bench_edit: cannot copy %s\n", qPrintable(source));
            return 1;
        }
    }

    QStringList popular;
    QString stallion;
    QList<QStringList> attributes;
    int foals = 0;
    try {
        db::Database database = records::openDatabase(oursPath); // also the run's one password check
        // The most popular stallions of the register, however many foals that gives on a small one.
        const QList<QStringList> sires = database.readColumns(
            QStringLiteral(
                "SELECT sire, count(*) AS foals FROM Pedigree WHERE sire <> 'Unknown' GROUP BY sire "
                "ORDER BY count(*) DESC LIMIT ?1"),
            {QStringLiteral("sire"), QStringLiteral("foals")}, {args.rounds + 2});
        popular = sires.at(0);
        if (popular.size() < args.rounds + 2) {
            std::fprintf(stderr, "bench_edit: the register has too few stallions for %d rounds\n",
                         args.rounds);
            return 1;
        }
        stallion = popular.takeFirst();
        foals = sires.at(1).at(0).toInt();
        attributes = database.readColumns(
            QStringLiteral("SELECT reg, breed, Color, Owner, Height, markings, birthdate, nickname, awards, "
                           "Picture FROM Pedigree WHERE prodogy = ?"),
            {QStringLiteral("reg"), QStringLiteral("breed"), QStringLiteral("Color"), QStringLiteral("Owner"),
             QStringLiteral("Height"), QStringLiteral("markings"), QStringLiteral("birthdate"),
             QStringLiteral("nickname"), QStringLiteral("awards"), QStringLiteral("Picture")},
            {stallion});
        database.close();
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "bench_edit: %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }

    // The edit the horse dialog returns for a rename with every other entry as it was loaded.
    const QString renamed = stallion + QStringLiteral(" II");
    editing::HorseEdit edit = editing::editFromGlobals();
    for (qsizetype i = 0; i < edit.fields.size(); ++i)
        edit.fields[i].newValue = edit.fields[i].oldValue = attributes.at(i).value(0);
    const QByteArray plainFile = QFile::encodeName(plainPath);

    int renames = 0;
    auto names = [&](int round) {
        return round % 2 ? std::pair{renamed, stallion} : std::pair{stallion, renamed};
    };
    int oursRound = 0, plainRound = 0;
    const auto [renameOurs, renamePlain] = bench::sideBySide(
        args.rounds,
        [&] {
            const auto [from, to] = names(oursRound++);
            edit.oldName = from;
            edit.newName = to;
            db::Database database = records::openDatabase(oursPath);
            editing::applyEdit(database, edit);
            database.close();
            ++renames;
        },
        [&] {
            const auto [from, to] = names(plainRound++);
            const QByteArray oldName = utf8(from), newName = utf8(to);
            const QByteArray oldCompanion = utf8(records::companionName(from));
            const QByteArray newCompanion = utf8(records::companionName(to));
            sqlite3* db = bench::plainOpen(plainFile);
            Plain plainEdit(db, plainRename());
            plainEdit.begin();
            for (std::size_t f = 0; f < std::size_t(edit.fields.size()); ++f) {
                const QByteArray value = utf8(edit.fields[qsizetype(f)].oldValue);
                plainEdit.run(2 * f, {value, oldName, value});
                plainEdit.run(2 * f + 1, {value, oldCompanion, value});
            }
            plainEdit.run(20, {newName, oldName});
            plainEdit.run(21, {newName, oldName});
            plainEdit.run(22, {newName, oldName});
            plainEdit.run(23, {newCompanion, oldCompanion});
            plainEdit.commit();
            sqlite3_close_v2(db);
        });

    oursRound = plainRound = 0;
    const auto [deleteOurs, deletePlain] = bench::sideBySide(
        args.rounds,
        [&] {
            db::Database database = records::openDatabase(oursPath);
            editing::deleteFromAllPedigrees(database, popular.at(oursRound++));
            database.close();
        },
        [&] {
            const QByteArray name = utf8(popular.at(plainRound++));
            const QByteArray companion = utf8(records::companionName(popular.at(plainRound - 1)));
            sqlite3* db = bench::plainOpen(plainFile);
            sqlite3_stmt* anyRow = nullptr;
            check(db, sqlite3_prepare_v2(db, "SELECT 1 FROM Pedigree LIMIT 1", -1, &anyRow, nullptr),
                  "prepare");
            {
                Plain plainDelete(db, plainDeletion());
                plainDelete.begin();
                plainDelete.run(0, {name});
                plainDelete.run(1, {name});
                plainDelete.run(2, {name});
                plainDelete.run(3, {companion});
                plainDelete.commit();
            }
            check(db, sqlite3_step(anyRow), "step");
            sqlite3_finalize(anyRow);
            sqlite3_close_v2(db);
        });

    std::printf("\nedit of %s, sire in %d records, and deletion of popular stallions: %d rounds (median)\n\n",
                qPrintable(stallion), foals, args.rounds);
    bench::printHeader("ms");
    bool met = printRatio("rename through all pedigrees", renameOurs / 1000, renamePlain / 1000);
    met = printRatio("deletion from all pedigrees", deleteOurs / 1000, deletePlain / 1000) && met;

    // The rename's and the deletion's statements on this register select through an index or by rowid,
    // never by reading the whole table.
    sqlite3* db = bench::plainOpen(plainFile);
    bool indexed = true;
    for (const QString& statement : editing::editStatements() + editing::deleteStatements()) {
        sqlite3_stmt* plan = nullptr;
        const QByteArray sql = "EXPLAIN QUERY PLAN " + utf8(statement);
        check(db, sqlite3_prepare_v2(db, sql.constData(), -1, &plan, nullptr), "prepare");
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const QString detail =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
            if (detail.contains(QLatin1String("SCAN")) ||
                !(detail.contains(QLatin1String("INDEX")) ||
                  detail.contains(QLatin1String("INTEGER PRIMARY KEY"))))
                indexed = false;
        }
        sqlite3_finalize(plan);
    }
    sqlite3_close(db);
    std::printf("%-40s %12s %12s %8s  %-13s %s\n", "the statements' plans", "-", "-", "-", "index, no scan",
                indexed ? "PASS" : "SCAN");
    QFile::remove(oursPath);
    QFile::remove(plainPath);
    return met && indexed ? 0 : 1;
}
