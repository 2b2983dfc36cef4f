/*
 * Runs the program's start-up load in this process against a scratch ProgramFolder, with
 * ScriptedServices catching the message boxes it would show. The tests check the layout chosen
 * from the screen width, and the migration of an older Pedigree.mdb into the register: an options
 * row appended, horses copied without repeating names, the older file renamed to Pedigree.old.
 * They also check the error numbers that stop the load, the binding of data sources, and the
 * indexes of this build given to files of an earlier build. Results are read from the globals
 * gLayout, gNewBackup and gConnect and from SQL run on the files afterwards. Tests that start more
 * than once call resetGlobals between starts wherever a stale gNewBackup or gLayout from the first
 * start would hide the second start's result.
 */
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "database/Records.h"
#include "editing/PedigreeEdits.h"
#include "platform/DataSource.h"
#include "shared/Globals.h"
#include "startup/Binding.h"
#include "startup/Migration.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Lists only plain files, sorted by name, so tests can check that a start created, renamed or left
// no file, a journal included.
QStringList folderFiles(const ProgramFolder& folder) {
    return QDir(folder.path()).entryList(QDir::Files, QDir::Name);
}

// A file that cannot be opened gives an empty array, so comparing bytes fails instead of stopping
// the test.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the first column of the first row; the table name is spliced into the SQL as given.
int count(const ProgramFolder& folder, const QString& table) {
    return querySql(folder.databasePath(), QStringLiteral("SELECT count(*) FROM ") + table).value(0).toInt();
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void layoutFromScreenWidth_data();
    void layoutFromScreenWidth();
    void migrationRunsOnlyForAnOlderFileOfThatName_data();
    void migrationRunsOnlyForAnOlderFileOfThatName();
    void migrationCopiesOptionsAndHorses();
    void olderFileWithoutOptionsIsRetiredUncopied();
    void olderEmptyRegisterStillAppendsOptions();
    void failedMigrationCopiesNothingAndRunsAgainOnce();
    void failedRenameKeepsTheBackupWarning();
    void migrationNeverMakesTwoRecordsOfOneName_data();
    void migrationNeverMakesTwoRecordsOfOneName();
    void errorsShowTheirNumberAndStopTheLoad_data();
    void errorsShowTheirNumberAndStopTheLoad();
    void bindingSetsPathConnectAndLayout();
    void startGivesAnEarlierFileTheIndexesOfThisBuild_data();
    void startGivesAnEarlierFileTheIndexesOfThisBuild();
    void startLeavesAnEarlierFileItCannotWrite();
};

void StartupTest::layoutFromScreenWidth_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("layout");
    // 12000 is the threshold: any width at or above it gives the large layout "L", and 11999.9
    // just below it gives none.
    QTest::newRow("12000 twips") << 12000.0 << "L";
    QTest::newRow("wide") << 19200.0 << "L";
    QTest::newRow("just below") << 11999.9 << "";
    QTest::newRow("small") << 9600.0 << "";
}

// Only options.sql is made and there is no Pedigree.mdb, so no migration runs: no backup warning
// is due and no box is shown.
void StartupTest::layoutFromScreenWidth() {
    QFETCH(double, width);
    QFETCH(QString, layout);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    ScriptedServices scripted;
    QString pathPed;
    // The lambda stands for the screen width query, so each row's width reaches the layout step.
    startup::splashLoad(pathPed, [&] { return width; });
    QCOMPARE(gLayout, layout);
    QCOMPARE(pathPed, folder.databasePath());
    QCOMPARE(gNewBackup, QString());
    QVERIFY(scripted.messages.isEmpty());
}

void StartupTest::migrationRunsOnlyForAnOlderFileOfThatName_data() {
    QTest::addColumn<QString>("olderName");
    QTest::addColumn<QString>("retiredName"); // "" makes none
    QTest::addColumn<bool>("migrates");
    // The older file must have exactly this name; a Pedigree.old of the same spelling stops the
    // migration, but one in other letter case does not.
    QTest::newRow("Pedigree.mdb") << "Pedigree.mdb"
                                  << "" << true;
    QTest::newRow("Pedigree.old present too") << "Pedigree.mdb"
                                              << "Pedigree.old" << false;
    QTest::newRow("other letter case") << "pedigree.MDB"
                                       << "" << false;
    QTest::newRow("retired file in other letter case") << "Pedigree.mdb"
                                                       << "pedigree.OLD" << true;
}

void StartupTest::migrationRunsOnlyForAnOlderFileOfThatName() {
    QFETCH(QString, olderName);
    QFETCH(QString, retiredName);
    QFETCH(bool, migrates);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("one_horse.sql")});
    folder.makeDatabase({QStringLiteral("older_full.sql")}, olderName);
    if (!retiredName.isEmpty())
        folder.makeDatabase({}, retiredName);
    ScriptedServices scripted;
    QString pathPed;
    startup::splashLoad(pathPed, [] { return 12000.0; });
    QVERIFY(scripted.messages.isEmpty());
    QCOMPARE(gLayout, QStringLiteral("L"));
    // The register holds 2 rows before the start, and the three horses of older_full.sql bring it
    // to 5.
    QCOMPARE(count(folder, "Pedigree"), migrates ? 5 : 2);
    QCOMPARE(gNewBackup, migrates ? QStringLiteral("NewBackup") : QString());
    QCOMPARE(QFile::exists(folder.file(olderName)), !migrates);
}

void StartupTest::migrationCopiesOptionsAndHorses() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("one_horse.sql")});
    folder.makeDatabase({QStringLiteral("older_full.sql")}, QStringLiteral("Pedigree.mdb"));
    const QByteArray olderBytes = [&] {
        QFile f(folder.file("Pedigree.mdb"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ScriptedServices scripted;
    QString pathPed;
    // A width of 9000 is below 12000, so the layout stays empty while the migration still runs.
    startup::splashLoad(pathPed, [] { return 9000.0; });
    QVERIFY(scripted.messages.isEmpty());
    QCOMPARE(gNewBackup, QStringLiteral("NewBackup"));
    QCOMPARE(gLayout, QString());

    // The appended options row: copied colours and flags, the print settings of a migration (the copies and
    // generations as the numbers 1 and 5, where the print options save them as text).
    QCOMPARE(
        querySql(
            folder.databasePath(),
            "SELECT Color, typeof(Color), textcolor, Remove, firstime, optQuality0, optQuality1, chkColor, "
            "txtCopies, typeof(txtCopies), cboGen, typeof(cboGen), chkAwards, chkReg, chkPicture, "
            "optLandScape, "
            "chkGeneral, optPortrait FROM Options ORDER BY rowid"),
        (QStringList{"12632256|text|0|No|Yes|1|0|1|1|text|5|text|1|1|1|0|1|1",
                     "16711680|integer|255|Yes|No|<null>|1|1|1|integer|5|integer|1|1|1|1|1|<null>"}));
    // Only rows after the register's first two are read, which are the three copied horses in the
    // older file's order; absent fields stay null rather than taking defaults.
    QCOMPARE(
        querySql(folder.databasePath(),
                 "SELECT prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, "
                 "nickname, awards, Picture, Original FROM Pedigree WHERE rowid > 2 ORDER BY rowid"),
        (QStringList{
            "Old Timer|Unknown|Unknown|OT-1|Sire|Arabian|Bay|J. Doe|15 hh|Star|1980|Timmy|Line "
            "one\r\nLine two|Unknown|Y",
            "Old Mare's Pride|Old Timer|Unknown|<null>|Dam|<null>|<null>|<null>|<null>|<null>|<null>|"
            "<null>|<null>|<null>|<null>",
            "Bare Record|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|"
            "<null>|<null>|<null>|<null>"}));
    // The older file is kept whole under its new name, which stops every later migration.
    QVERIFY(!QFile::exists(folder.file("Pedigree.mdb")));
    QFile renamed(folder.file("Pedigree.old"));
    QVERIFY(renamed.open(QIODevice::ReadOnly));
    QCOMPARE(renamed.readAll(), olderBytes);

    // The globals are reset so that an empty gNewBackup proves the second start did no migration,
    // now that Pedigree.mdb is gone, rather than showing a leftover value.
    resetGlobals();
    startup::splashLoad(pathPed, [] { return 9000.0; });
    QCOMPARE(count(folder, "Pedigree"), 5);
    QCOMPARE(gNewBackup, QString());
}

// An older file without an options table is renamed but nothing is copied, so no options row is
// appended and no backup warning is set.
void StartupTest::olderFileWithoutOptionsIsRetiredUncopied() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("one_horse.sql")});
    folder.makeDatabase({QStringLiteral("older_no_options.sql")}, QStringLiteral("Pedigree.mdb"));
    ScriptedServices scripted;
    QString pathPed;
    startup::splashLoad(pathPed, [] { return 12000.0; });
    QVERIFY(scripted.messages.isEmpty());
    QCOMPARE(gNewBackup, QString());
    QCOMPARE(gLayout, QStringLiteral("L"));
    QCOMPARE(count(folder, "Options"), 1);
    QCOMPARE(count(folder, "Pedigree"), 2);
    QCOMPARE(folderFiles(folder), (QStringList{"Bloodlinery.mdb", "Pedigree.old"}));
}

// An older file with options but no horses still counts as a migration: its options row is
// appended and the backup warning is set, though the register keeps its 2 rows.
void StartupTest::olderEmptyRegisterStillAppendsOptions() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("one_horse.sql")});
    folder.makeDatabase({QStringLiteral("older_empty_register.sql")}, QStringLiteral("Pedigree.mdb"));
    ScriptedServices scripted;
    QString pathPed;
    startup::splashLoad(pathPed, [] { return 12000.0; });
    QVERIFY(scripted.messages.isEmpty());
    QCOMPARE(gNewBackup, QStringLiteral("NewBackup"));
    QCOMPARE(count(folder, "Options"), 2);
    QCOMPARE(count(folder, "Pedigree"), 2);
    QCOMPARE(folderFiles(folder), (QStringList{"Bloodlinery.mdb", "Pedigree.old"}));
}

// Dropping nickname from the older file makes the horse copy fail after the options row went in.
void StartupTest::failedMigrationCopiesNothingAndRunsAgainOnce() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("one_horse.sql")});
    folder.makeDatabase({QStringLiteral("older_full.sql")}, QStringLiteral("Pedigree.mdb"));
    // An older file that lacks a field: the copy fails once the options row is appended.
    runSql(folder.file("Pedigree.mdb"), "ALTER TABLE Pedigree DROP COLUMN nickname;");
    ScriptedServices scripted;
    QString pathPed;
    startup::splashLoad(pathPed, [] { return 12000.0; });
    QCOMPARE(scripted.messages.size(), 1);
    // Error texts begin with their number and a carriage return; 3265 is the number this failure
    // shows.
    QVERIFY(scripted.messages.first().text.startsWith(QStringLiteral("3265\r")));
    QCOMPARE(gLayout, QString()); // the load stopped before the layout step
    QCOMPARE(gNewBackup, QString());
    // One options row means the appended row was undone with the failed copy, and Pedigree.mdb is
    // left in place for the next start.
    QCOMPARE(count(folder, "Options"), 1);
    QCOMPARE(count(folder, "Pedigree"), 2);
    QVERIFY(QFile::exists(folder.file("Pedigree.mdb")));

    // Mended, the next start migrates once: one appended options row, every horse once.
    runSql(folder.file("Pedigree.mdb"), "ALTER TABLE Pedigree ADD COLUMN nickname TEXT;");
    // gLayout and gNewBackup were left empty by the failed start, so the second start is checked
    // without resetGlobals.
    scripted.messages.clear();
    startup::splashLoad(pathPed, [] { return 12000.0; });
    QVERIFY(scripted.messages.isEmpty());
    // Two options rows and five horses after the mended start show the earlier failure left
    // nothing behind to be copied twice.
    QCOMPARE(count(folder, "Options"), 2);
    QCOMPARE(count(folder, "Pedigree"), 5);
    QCOMPARE(gNewBackup, QStringLiteral("NewBackup"));
}

// Once the copy is in the register, the warning that old backups no longer fit is due, also when the
// older file cannot be renamed afterwards (here a folder stands in the way of its new name).
void StartupTest::failedRenameKeepsTheBackupWarning() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("one_horse.sql")});
    folder.makeDatabase({QStringLiteral("older_full.sql")}, QStringLiteral("Pedigree.mdb"));
    // A folder named Pedigree.old makes the rename of the older file fail.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Pedigree.old")));
    ScriptedServices scripted;
    QString pathPed;
    // The second pass finds Pedigree.mdb still there; it must show error 75 and set the warning
    // again, without copying the options row or the horses a second time.
    for (int start = 1; start <= 2; ++start) {
        resetGlobals();
        scripted.messages.clear();
        startup::splashLoad(pathPed, [] { return 12000.0; });
        QCOMPARE(scripted.messages.size(), 1);
        QVERIFY(scripted.messages.first().text.startsWith(QStringLiteral("75\r")));
        QCOMPARE(gNewBackup, QStringLiteral("NewBackup"));
        // The load stops at the rename error, so the layout step is never reached.
        QCOMPARE(gLayout, QString());
        // The copy is made once, whatever the number of starts.
        QCOMPARE(count(folder, "Options"), 2);
        QCOMPARE(count(folder, "Pedigree"), 5);
        QVERIFY(QFile::exists(folder.file("Pedigree.mdb")));
    }
}

void StartupTest::migrationNeverMakesTwoRecordsOfOneName_data() {
    QTest::addColumn<QStringList>("registerFixtures");
    QTest::addColumn<QString>("registerSql");
    QTest::addColumn<QStringList>("olderFixtures");
    QTest::addColumn<QString>("olderSql");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");

    // The expected rows are prodogy|reg of the whole register in rowid order; the expected message
    // is the text of the one warning box.
    QTest::newRow("sample, own and twice-standing names")
        << QStringList{"options.sql", "register_samples_and_own.sql"} << QString()
        << QStringList{"older_names_taken.sql"} << QString()
        << QStringList{"Northwind|S-2",          "zzzzzNorthwind|S-2",    "Misty Morning|U-1",
                       "zzzzzMisty Morning|U-1", "zzzzzALDORAN STAR|O-1", "ALDORAN STAR|O-1",
                       "New Foal|O-3",           "zzzzzNew Foal|O-3"}
        << "These horses of the older database file were not copied, because the register already holds a "
           "horse of the same name:\n\nMisty Morning\nNew Foal\n\nThe older file keeps them as Pedigree.old.";

    // All three older rows clash with the register's own Misty Morning, in either letter case, so
    // none is copied; the message lists the two clashing names in the older file's order, but not
    // the zzzzz companion.
    QTest::newRow("the user's own name in either case, with its companion")
        << QStringList{"options.sql", "register_samples_and_own.sql"} << QString()
        << QStringList{"options.sql"}
        << "INSERT INTO Pedigree (prodogy, reg) VALUES ('misty morning', 'O-1'), ('Misty Morning', 'O-2'), "
           "('zzzzzMisty Morning', 'O-3');"
        << QStringList{"Aldoran Star|S-1",   "zzzzzAldoran Star|S-1", "Northwind|S-2",
                       "zzzzzNorthwind|S-2", "Misty Morning|U-1",     "zzzzzMisty Morning|U-1"}
        << "These horses of the older database file were not copied, because the register already holds a "
           "horse of the same name:\n\nmisty morning\nMisty Morning\n\nThe older file keeps them as "
           "Pedigree.old.";

    // Builds SQL that inserts Horse 01 to Horse 23 with the given reg, using a recursive CTE that
    // counts to 23.
    const auto many = [](const char* reg) {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 23) "
                              "INSERT INTO Pedigree (prodogy, reg) SELECT printf('Horse %02d', i), '") +
               QLatin1String(reg) + QStringLiteral("' FROM n;");
    };
    QStringList rows;
    QString listed;
    // The register keeps all 23 of its own rows, while the message lists only the first 20 names
    // and then says "and 3 more", 23 minus 20.
    for (int i = 1; i <= 23; ++i) {
        rows << QStringLiteral("Horse %1|U").arg(i, 2, 10, QLatin1Char('0'));
        if (i <= 20)
            listed += QStringLiteral("\nHorse %1").arg(i, 2, 10, QLatin1Char('0'));
    }
    QTest::newRow("a long list is cut")
        << QStringList{"options.sql"} << many("U") << QStringList{"options.sql"} << many("O") << rows
        << "These horses of the older database file were not copied, because the register already holds a "
           "horse of the same name:\n" +
               listed + "\nand 3 more\n\nThe older file keeps them as Pedigree.old.";
}

// The register's names stay unique: the user's horse takes a sample horse's place, companion and all,
// and where the user's own horse holds the name it stays and the user is told once.
void StartupTest::migrationNeverMakesTwoRecordsOfOneName() {
    QFETCH(QStringList, registerFixtures);
    QFETCH(QString, registerSql);
    QFETCH(QStringList, olderFixtures);
    QFETCH(QString, olderSql);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    ProgramFolder folder;
    folder.makeDatabase(registerFixtures);
    if (!registerSql.isEmpty())
        runSql(folder.databasePath(), registerSql);
    folder.makeDatabase(olderFixtures, QStringLiteral("Pedigree.mdb"));
    if (!olderSql.isEmpty())
        runSql(folder.file("Pedigree.mdb"), olderSql);
    ScriptedServices scripted;
    QString pathPed;
    startup::splashLoad(pathPed, [] { return 12000.0; });
    // The warning about uncopied names is shown with style 48; the expected rows show the
    // register's own horses staying where a name clashes.
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages.first().style, 48);
    QCOMPARE(scripted.messages.first().text, message);
    QCOMPARE(querySql(folder.databasePath(), "SELECT prodogy, reg FROM Pedigree ORDER BY rowid"), rows);
    QCOMPARE(count(folder, "Options"), 2);
    QCOMPARE(gNewBackup, QStringLiteral("NewBackup"));
    QCOMPARE(folderFiles(folder), (QStringList{"Bloodlinery.mdb", "Pedigree.old"}));

    // A second start after a reset shows no box and changes no rows, so the names are told only
    // once.
    scripted.messages.clear();
    resetGlobals();
    startup::splashLoad(pathPed, [] { return 12000.0; });
    QVERIFY(scripted.messages.isEmpty());
    QCOMPARE(querySql(folder.databasePath(), "SELECT prodogy, reg FROM Pedigree ORDER BY rowid"), rows);
}

void StartupTest::errorsShowTheirNumberAndStopTheLoad_data() {
    QTest::addColumn<QString>("case_");
    QTest::addColumn<QString>("number");
    // An older file made with the password "other" cannot be opened and gives 3031; with no
    // register file at all the start gives 3024.
    QTest::newRow("older file with another password") << "password"
                                                      << "3031";
    QTest::newRow("database file missing") << "missing"
                                           << "3024";
}

void StartupTest::errorsShowTheirNumberAndStopTheLoad() {
    QFETCH(QString, case_);
    QFETCH(QString, number);
    ProgramFolder folder;
    if (case_ == QLatin1String("password")) {
        folder.makeDatabase({QStringLiteral("options.sql")});
        folder.makeDatabase({QStringLiteral("older_full.sql")}, QStringLiteral("Pedigree.mdb"),
                            QStringLiteral("other"));
    } else {
        // Only Pedigree.mdb is made here, so the register file itself is missing.
        folder.makeDatabase({QStringLiteral("older_full.sql")}, QStringLiteral("Pedigree.mdb"));
    }
    const QStringList before = folderFiles(folder);
    ScriptedServices scripted;
    QString pathPed;
    startup::splashLoad(pathPed, [] { return 12000.0; });
    QCOMPARE(scripted.messages.size(), 1);
    const auto& message = scripted.messages.first();
    QCOMPARE(message.style, 0);
    // The text is the error number, a carriage return (character 13), then a description that must
    // not be empty.
    QCOMPARE(message.text.section(QChar(13), 0, 0), number);
    QVERIFY(!message.text.section(QChar(13), 1).isEmpty());
    QCOMPARE(gLayout, QString());
    // The error stops the load before any rename or file creation, so the folder's file list is
    // unchanged.
    QCOMPARE(folderFiles(folder), before); // nothing renamed, no file created
}

void StartupTest::bindingSetsPathConnectAndLayout() {
    ProgramFolder folder;
    // Each of the three data sources must get the same database path and connect string as the
    // globals.
    DataSource a, s, d;
    BindLargeWindow({&a, &s, &d});
    QCOMPARE(gLayout, QStringLiteral("L"));
    // Without BLOODLINERY_PASSWORD set, the connect string carries a fixed pwd value.
    QCOMPARE(gConnect, QStringLiteral(";pwd=tulip7152"));
    QCOMPARE(gDatabasePath, folder.databasePath());
    for (DataSource* source : {&a, &s, &d}) {
        QCOMPARE(source->DatabaseName, gDatabasePath);
        QCOMPARE(source->Connect, gConnect);
    }
    // The password from the environment goes into the connect string as it stands, with its
    // semicolon and equals sign unescaped.
    qputenv("BLOODLINERY_PASSWORD", "an;other=secret");
    BindSmallWindow({&a, &s, &d});
    qunsetenv("BLOODLINERY_PASSWORD");
    QCOMPARE(gLayout, QString());
    QCOMPARE(gConnect, QStringLiteral(";pwd=an;other=secret"));
}

// The indexes of a file of this build, as sqlite_master lists them.
const QString kIndexes =
    QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name");
// Nine entries as querySql gives them, name and sql joined by '|', ordered by name; "Prodogy"
// sorts after every "Pedigree..." name, so the name index is always last, even spelled "prodogy".
const QStringList kIndexesOfThisBuild = {
    "PedigreeBreed|CREATE INDEX PedigreeBreed ON Pedigree (breed)",
    "PedigreeDam|CREATE INDEX PedigreeDam ON Pedigree (dam)",
    "PedigreeDamNames|CREATE INDEX PedigreeDamNames ON Pedigree (namekey(dam), dam COLLATE BINARY)",
    "PedigreeNames|CREATE INDEX PedigreeNames ON Pedigree (namekey(prodogy), prodogy)",
    "PedigreeOwner|CREATE INDEX PedigreeOwner ON Pedigree (Owner)",
    "PedigreeProdogy|CREATE INDEX PedigreeProdogy ON Pedigree (prodogy)",
    "PedigreeSire|CREATE INDEX PedigreeSire ON Pedigree (sire)",
    "PedigreeSireNames|CREATE INDEX PedigreeSireNames ON Pedigree (namekey(sire), sire COLLATE BINARY)",
    "Prodogy|CREATE INDEX Prodogy ON Pedigree (namekey(prodogy))"};

// A file of an earlier build, with names as older files leave them and two horses whose names differ
// only in letter case, which compare equal by their name key.
void makeEarlierFile(const ProgramFolder& folder, const QString& change) {
    // An empty change makes the file with makeDatabaseOfBuild; otherwise a file of this build is
    // made and the change SQL strips some of its indexes.
    if (change.isEmpty()) {
        makeDatabaseOfBuild(folder, true, {QStringLiteral("older_spellings.sql")});
    } else {
        folder.makeDatabase({QStringLiteral("older_spellings.sql")});
        runSql(folder.databasePath(), change);
    }
    // The added row has the same name key as a name already in older_spellings.sql, so any index
    // that demanded unique keys would fail on this file.
    runSql(folder.databasePath(), "INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex) "
                                  "VALUES ('ÉTOILE FILANTE', 'Unknown', 'Unknown', 'EF-2', 'Dam')");
}

// Every statement of a rename and of a deletion seeks through an index or by the row's own number;
// none reads the whole table.
void checkEditsSeek(const QString& path) {
    // Each statement is prefixed with EXPLAIN QUERY PLAN and the plan rows are joined; any SCAN
    // means a full table read and fails the check, with the statement and plan in the message.
    for (const QString& sql : editing::editStatements() + editing::deleteStatements()) {
        const QString plan =
            querySql(path, QStringLiteral("EXPLAIN QUERY PLAN ") + sql).join(QLatin1Char('\n'));
        QVERIFY2((plan.contains(QLatin1String("USING INDEX")) ||
                  plan.contains(QLatin1String("USING INTEGER PRIMARY KEY"))) &&
                     !plan.contains(QLatin1String("SCAN")),
                 qPrintable(sql + QLatin1Char('\n') + plan));
    }
}

void StartupTest::startGivesAnEarlierFileTheIndexesOfThisBuild_data() {
    QTest::addColumn<QString>("change"); // what makes a file of this build one of an earlier build
    QTest::addColumn<QString>("nameIndex");
    // Every row expects the name index last; only the hand-made case keeps a different spelling of
    // it.
    const QString ours = QStringLiteral("Prodogy|CREATE INDEX Prodogy ON Pedigree (namekey(prodogy))");
    QTest::newRow("name index on the name itself, no name keys") << "" << ours;
    QTest::newRow("name keys, no index on the name itself")
        << "DROP INDEX PedigreeProdogy; DROP INDEX PedigreeBreed; DROP INDEX PedigreeOwner" << ours;
    QTest::newRow("no breed and owner indexes")
        << "DROP INDEX PedigreeBreed; DROP INDEX PedigreeOwner" << ours;
    // The same index in other spelling is kept: made anew, it would cost a large register a while.
    QTest::newRow("name index on the name key made by hand")
        << "DROP INDEX Prodogy; DROP INDEX PedigreeOwner; create index  prodogy on Pedigree(NameKey(prodogy))"
        << "prodogy|CREATE INDEX prodogy on Pedigree(NameKey(prodogy))";
}

// A file of an earlier build gets at start the indexes of a file of this build, under their names and
// on their keys, so that its renames, deletions and lists seek as in a file of this build; its rows
// stay as they were, two names of one name key included. A later start finds them and writes nothing.
void StartupTest::startGivesAnEarlierFileTheIndexesOfThisBuild() {
    QFETCH(QString, change);
    QFETCH(QString, nameIndex);
    ProgramFolder folder;
    // A new file with no fixtures shows the nine indexes of this build, so the comparison below
    // has a known baseline.
    folder.makeDatabase({});
    QCOMPARE(querySql(folder.databasePath(), kIndexes), kIndexesOfThisBuild);
    makeEarlierFile(folder, change);
    // Checks that the change really left an earlier-build file, so the start has indexes to add.
    QVERIFY(querySql(folder.databasePath(), kIndexes) != kIndexesOfThisBuild);
    const QStringList rows = registerRows(folder);
    ScriptedServices scripted;
    QString pathPed;
    startup::splashLoad(pathPed, [] { return 12000.0; });
    QStringList expected = kIndexesOfThisBuild;
    // The last entry is the name index, which in the hand-made case keeps its own spelling.
    expected.last() = nameIndex;
    QCOMPARE(querySql(folder.databasePath(), kIndexes), expected);
    QCOMPARE(registerRows(folder), rows);
    QCOMPARE(querySql(folder.databasePath(), "PRAGMA integrity_check"), QStringList{"ok"});
    // With the indexes in place, every rename and deletion statement must seek rather than scan.
    checkEditsSeek(folder.databasePath());
    QCOMPARE(gLayout, QStringLiteral("L"));
    QVERIFY(scripted.messages.isEmpty());

    // A second start, without resetGlobals, must leave the file byte for byte as the first start
    // left it, proving it found all the indexes and wrote nothing.
    const QByteArray once = fileBytes(folder.databasePath());
    startup::splashLoad(pathPed, [] { return 12000.0; });
    QCOMPARE(fileBytes(folder.databasePath()), once);
    QVERIFY(scripted.messages.isEmpty());
}

// A file that cannot be written now is left as it was, without a word and without a journal; the start
// goes on, the file opens, and a later start in a writable folder gives it the indexes.
void StartupTest::startLeavesAnEarlierFileItCannotWrite() {
    ProgramFolder folder;
    makeEarlierFile(folder, QString());
    const QByteArray before = fileBytes(folder.databasePath());
    const QStringList files = folderFiles(folder);
    ScriptedServices scripted;
    QString pathPed;
    {
        // The folder is read-only only inside this block, so the start cannot write the file or a
        // journal next to it.
        const ReadOnlyFolder readOnly(folder.path());
        startup::splashLoad(pathPed, [] { return 12000.0; });
        QCOMPARE(gLayout, QStringLiteral("L"));
        db::Database database = records::openDatabase(folder.databasePath());
        db::Recordset table = database.openTable(records::kPedigree);
        table.setIndex(records::kProdogyIndex);
        // A seek with the earlier file's own name index, spelled in other letter case, must still
        // find a row, so the file stays usable without the new indexes.
        table.seek(QStringLiteral("="), QStringLiteral("Étoile FILANTE"));
        QVERIFY(!table.noMatch());
    }
    QVERIFY(scripted.messages.isEmpty());
    // Unchanged bytes and file list show that nothing was written and no journal was left once the
    // folder is writable again.
    QCOMPARE(fileBytes(folder.databasePath()), before);
    QCOMPARE(folderFiles(folder), files);

    // The folder is writable again, so this start gives the file all nine indexes.
    startup::splashLoad(pathPed, [] { return 12000.0; });
    QCOMPARE(querySql(folder.databasePath(), kIndexes), kIndexesOfThisBuild);
    QVERIFY(scripted.messages.isEmpty());
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
