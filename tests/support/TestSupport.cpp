/*
 * Sets up and inspects what tests run against: ProgramFolder points BLOODLINERY_HOME at a
 * temporary folder while it lives, databases are built by running makedb on the schema and fixture
 * scripts, and runSql and querySql open a file straight through SQLite to arrange or check a case.
 * ReadOnlyFolder takes away write access to a folder while it lives, under root as well. Failures
 * to build, open or query a database end the test process through qFatal.
 */
#include "TestSupport.h"
#include "database/NameKey.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

ProgramFolder::ProgramFolder() {
    previousHome_ = qgetenv("BLOODLINERY_HOME");
    qputenv("BLOODLINERY_HOME", dir_.path().toUtf8());
    resetGlobals();
}

ProgramFolder::~ProgramFolder() {
    // An empty saved value is treated as unset, so a variable that was set to the empty string is
    // removed rather than restored.
    if (previousHome_.isEmpty())
        qunsetenv("BLOODLINERY_HOME");
    else
        qputenv("BLOODLINERY_HOME", previousHome_);
}

void ProgramFolder::useShippedDatabase() const {
    // QFile::copy will not overwrite an existing file, so any earlier database is removed first.
    QFile::remove(databasePath());
    if (!QFile::copy(shippedDatabase(), databasePath()))
        qFatal("cannot copy the shipped database");
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
}

void ProgramFolder::makeDatabase(const QStringList& fixtures, const QString& name,
                                 const QString& password) const {
    QStringList scripts{schemaScript()};
    for (const QString& f : fixtures) {
        // Empty names are skipped, so passing {""} yields a database with the schema alone.
        if (!f.isEmpty())
            scripts << fixture(f);
    }
    QFile::remove(file(name));
    makeDatabaseFile(file(name), scripts, password);
}

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : path_(QFile::encodeName(path)) {
    // Files in the folder stay writable (0666) while the folder itself becomes 0555, so existing
    // files can change but none can be created, renamed or deleted there.
    for (const QString& name : QDir(path).entryList(QDir::Files))
        ::chmod(QFile::encodeName(path + QLatin1Char('/') + name).constData(), 0666);
    ::chmod(path_.constData(), 0555);
    // Root ignores permission bits, so under root the file-system user id becomes 65534 until the
    // destructor sets it back to 0.
    if (::geteuid() == 0)
        ::setfsuid(65534);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // The id goes back to root before the chmod; the folder ends at 0700, whatever its mode was
    // before.
    if (::geteuid() == 0)
        ::setfsuid(0);
    ::chmod(path_.constData(), 0700);
}

void makeDatabaseOfBuild(const ProgramFolder& folder, bool earlierBuild, const QStringList& fixtures) {
    if (!earlierBuild) {
        folder.makeDatabase(fixtures);
        return;
    }
    // The earlier build's schema script takes the place of the current one, and the file always
    // goes to the folder's database path with the default password.
    QStringList scripts{fixture(QStringLiteral("earlier_schema.sql"))};
    for (const QString& f : fixtures)
        scripts << fixture(f);
    QFile::remove(folder.databasePath());
    makeDatabaseFile(folder.databasePath(), scripts, QStringLiteral("tulip7152"));
}

void makeDatabaseFile(const QString& path, const QStringList& scripts, const QString& password) {
    QProcess tool;
    // Few iterations: fixtures are made by the hundred, and the strength of their verifier is no matter.
    tool.start(QStringLiteral(MAKEDB_PATH),
               QStringList{QStringLiteral("--password"), password, QStringLiteral("--iterations"),
                           QStringLiteral("1000"), path} +
                   scripts);
    // A run still going after 60 seconds, or one that exits non-zero, ends the whole test process
    // with makedb's error output.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        qFatal("makedb failed: %s", tool.readAllStandardError().constData());
}

void runSql(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a path with no file fails here instead of making an
    // empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    db::registerNameKey(db);         // writing a name updates the name index
    sqlite3_busy_timeout(db, 10000); // the program under test may be writing the same file
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("SQL failed: %s", error);
    sqlite3_close(db);
}

QStringList querySql(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    db::registerNameKey(db);
    sqlite3_busy_timeout(db, 10000);
    QStringList rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("SQL failed: %s", sqlite3_errmsg(db));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList columns;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            // NULL columns read as <null>: a row with id 3, name Northwind and a NULL picture
            // comes back as 3|Northwind|<null>.
            columns << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
        }
        rows << columns.join(QLatin1Char('|'));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

QString fixture(const QString& name) {
    return QStringLiteral(FIXTURE_DIR "/") + name;
}
QString schemaScript() {
    return QStringLiteral(SOURCE_DATA_DIR "/schema.sql");
}
QString shippedDatabase() {
    return QStringLiteral(PROGRAM_FOLDER "/Bloodlinery.shipped.mdb");
}

QStringList registerRows(const ProgramFolder& folder) {
    return querySql(folder.databasePath(), QStringLiteral("SELECT rowid, * FROM Pedigree ORDER BY rowid"));
}

void injectFault(const ProgramFolder& folder, const QString& when) {
    // The text of when is pasted into the SQL as it stands. The trigger's name is fixed, so a
    // second call on the same database fails in runSql and ends the test.
    runSql(folder.databasePath(), QStringLiteral("CREATE TRIGGER fault BEFORE %1 BEGIN "
                                                 "SELECT RAISE(ABORT, 'injected fault'); END;")
                                      .arg(when));
}
