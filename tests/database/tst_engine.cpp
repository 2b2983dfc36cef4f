/*
 * Exercises the db::Database and Recordset engine against throwaway program folders: opening
 * through connect strings and refusing missing, foreign, locked, crafted or half-changed files;
 * walking, indexing and seeking tables with case- and accent-aware name order; changing rows
 * through record sets and statements; and the locks a second connection meets. Each test builds a
 * fresh ProgramFolder from fixture scripts, opens it with kConnect and checks the outcome through
 * the engine's own API, through querySql or through a raw sqlite3 connection. errorOf turns an
 * expected DbError into its number, so a failure compares as a plain int and 0 means nothing was
 * thrown. Each slot ending in _data lists the rows that the slot of the same name fetches.
 */
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "database/Database.h"
#include "database/DbError.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using db::Database;
using db::DbError;
using db::Recordset;

namespace {

// Connect string whose password opens the files the tests build; the "right password" row of
// openRefusesBadFiles shows it opening one.
const QString kConnect = QStringLiteral(";pwd=tulip7152");

// Runs the action and returns the number of a DbError it throws, or 0 when it returns normally;
// exceptions of any other type are not caught and end the test.
int errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

// Reads from the current row, not from the first, and leaves the record set at eof;
// tableStandsOnFirstRowAndIndexOrdersByName relies on that end position right after the call.
QStringList names(Recordset& rs) {
    QStringList out;
    while (!rs.eof()) {
        out << rs.text(QStringLiteral("prodogy"));
        rs.moveNext();
    }
    return out;
}

// A connection of another program to the file, which waits for no lock.
sqlite3* otherProgram(const QString& path) {
    // Opening read-write with no flags to create means a missing file fails here; qFatal then ends
    // the whole run, not just the current test. The caller must close the handle with
    // sqlite3_close.
    sqlite3* other = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    return other;
}

// Leaves the register in the middle of a change, as a kill during a commit does: the file holds part of
// the change and the journal beside it the pages that put the file back as it was.
void interruptChange(const ProgramFolder& folder) {
    // The change is made on a copy, whose mid-change file and journal are then put in the
    // register's place.
    const QString scratch = folder.file(QStringLiteral("scratch.mdb"));
    QVERIFY(QFile::copy(folder.databasePath(), scratch));
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(scratch).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    // A cache of one page makes the insert spill its pages into the file before the transaction
    // ends, so the file on disk already holds part of the change; 300 rows of 2000 random bytes
    // each are far more than one page, which makes sure the spill happens.
    QCOMPARE(sqlite3_exec(db,
                          "PRAGMA cache_size = 1; BEGIN; INSERT INTO ProdPrint (prodogy, awards) "
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                          "SELECT 'Foal ' || i, randomblob(2000) FROM n",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // Without this journal the copied file would hold a partial change that nothing could undo.
    QVERIFY(QFile::exists(scratch + QStringLiteral("-journal")));
    QVERIFY(QFile::remove(folder.databasePath()));
    // The copies are taken while the transaction is still open, so they capture the file and
    // journal exactly as a kill at this moment would leave them.
    QVERIFY(QFile::copy(scratch, folder.databasePath()));
    QVERIFY(QFile::copy(scratch + QStringLiteral("-journal"),
                        folder.databasePath() + QStringLiteral("-journal")));
    // Only the scratch copy is rolled back and removed; the pair copied to the register path keeps
    // the interrupted state.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QVERIFY(QFile::remove(scratch));
}

} // namespace

// Each private slot is one test that QTest runs in declaration order; a slot ending in _data
// supplies the rows for the slot of the same name.
class EngineTest : public QObject {
    Q_OBJECT
private slots:
    void openRefusesBadFiles_data();
    void openRefusesBadFiles();
    void openRefusesCraftedVerifier_data();
    void openRefusesCraftedVerifier();
    void fileOfAnotherPasswordRefusedAfterAnOpen_data();
    void fileOfAnotherPasswordRefusedAfterAnOpen();
    void fileHeldByAnotherProgramIsInUse();
    void interruptedChangeNeedsAWritableFolder();
    void tableStandsOnFirstRowAndIndexOrdersByName();
    void emptyTableIsAtStartAndEnd();
    void seekFindsIgnoringLetterCase();
    void namesOrderAmongTheirBaseLetters();
    void seekOfNamesWithDiacritics_data();
    void seekOfNamesWithDiacritics();
    void fileOfAnEarlierBuildStillWorks();
    void schemaReadAgainWhenTheFileIsReplaced();
    void schemaReadAgainWhenChangedWithinOneTick();
    void fieldsWithoutValueReadAsNull();
    void addEditUpdateDelete();
    void updateOfRowDeletedElsewhere_data();
    void updateOfRowDeletedElsewhere();
    void bookmarkReturnsToRow();
    void awkwardTextIsStoredAndFound_data();
    void awkwardTextIsStoredAndFound();
    void queryRecordset();
    void passwordOfConnectString_data();
    void passwordOfConnectString();
    void writeOnAnotherConnectionWhileRecordsetOpen();
    void rollbackUndoesAnEdit();
    void readHoldsTheFileUntilItEnds_data();
    void readHoldsTheFileUntilItEnds();
};

// Each row names a file in the folder, a connect string and the expected error number, 0 meaning
// the open succeeds. The rows show that the password compares with letter case while the key pwd
// does not.
void EngineTest::openRefusesBadFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<int>("error");
    QTest::newRow("missing file") << "Missing.mdb" << kConnect << int(db::ErrFileNotFound);
    QTest::newRow("wrong password") << "Bloodlinery.mdb"
                                    << ";pwd=tulip7153" << int(db::ErrWrongPassword);
    QTest::newRow("no password") << "Bloodlinery.mdb"
                                 << "" << int(db::ErrWrongPassword);
    QTest::newRow("password in other case") << "Bloodlinery.mdb"
                                            << ";pwd=TULIP7152" << int(db::ErrWrongPassword);
    QTest::newRow("not a database") << "notes.txt" << kConnect << int(db::ErrUnrecognizedFormat);
    QTest::newRow("right password") << "Bloodlinery.mdb" << kConnect << 0;
    QTest::newRow("key in other case") << "Bloodlinery.mdb"
                                       << ";PWD=tulip7152" << 0;
}

void EngineTest::openRefusesBadFiles() {
    QFETCH(QString, file);
    QFETCH(QString, connect);
    QFETCH(int, error);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    // A file of 4096 bytes that is not a database, for the "not a database" row.
    QFile text(folder.file(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    // Taken after notes.txt is written, so the later comparison sees only what the open itself
    // adds.
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);

    // close() runs only when the open returns, and errorOf then yields 0.
    QCOMPARE(errorOf([&] { Database::open(folder.file(file), connect).close(); }), error);
    // A failed open leaves the folder as it was: no new file, no journal.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
}

// Each value is written into the iterations column of Security; the rows cover a count over ten
// million, a far larger one, a 64-bit value whose low 32 bits are 1000, zero, a negative count and
// an absent value.
void EngineTest::openRefusesCraftedVerifier_data() {
    QTest::addColumn<QString>("iterations");
    QTest::newRow("just over ten million") << "10000001";
    QTest::newRow("two thousand million") << "2000000000";
    QTest::newRow("wraps to 1000 in 32 bits") << "4294968296";
    QTest::newRow("none") << "0";
    QTest::newRow("negative") << "-1000";
    QTest::newRow("no value") << "NULL";
}

// The iteration count comes from the file: a crafted one must be refused at once, not derived.
void EngineTest::openRefusesCraftedVerifier() {
    QFETCH(QString, iterations);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    // %1 goes into the statement unquoted, so the numbers are stored as integers and "NULL" stores
    // an SQL null rather than text.
    runSql(folder.databasePath(), QStringLiteral("UPDATE Security SET iterations = %1").arg(iterations));
    // Every row expects the same number, 3343, whatever form the bad count takes.
    QCOMPARE(errorOf([&] { Database::open(folder.databasePath(), kConnect).close(); }), 3343);
}

void EngineTest::fileOfAnotherPasswordRefusedAfterAnOpen_data() {
    // true rewrites the Security rows inside the register file; false swaps in a whole file built
    // with a different password.
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("file replaced by another") << false;
    QTest::newRow("verifier rewritten in the file") << true;
}

// The run remembers a checked password, but only for the verifier it was checked against: a file that
// now holds the verifier of another password is refused, however it came there.
void EngineTest::fileOfAnotherPasswordRefusedAfterAnOpen() {
    QFETCH(bool, inPlace);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    // This first successful open is the one whose checked password the run then remembers.
    Database::open(folder.databasePath(), kConnect).close();

    const QString other = folder.file(QStringLiteral("other.mdb"));
    // Same schema and rows as the register, but a verifier made from a different password.
    makeDatabaseFile(other, {schemaScript(), fixture(QStringLiteral("engine.sql"))}, QStringLiteral("hazel"));
    if (inPlace) {
        // Only the Security rows are copied over, so the register keeps its tables and rows and
        // differs just in its verifier.
        runSql(folder.databasePath(),
               QStringLiteral("ATTACH '%1' AS other; DELETE FROM Security; "
                              "INSERT INTO Security SELECT * FROM other.Security; DETACH other")
                   .arg(other));
    } else {
        QVERIFY(QFile::remove(folder.databasePath()));
        QVERIFY(QFile::rename(other, folder.databasePath()));
    }
    QCOMPARE(errorOf([&] { Database::open(folder.databasePath(), kConnect).close(); }),
             int(db::ErrWrongPassword));
    // The new file's own password opens it in both rows, so the refusal above comes from the
    // verifier and not from a damaged file.
    QCOMPARE(errorOf([&] { Database::open(folder.databasePath(), QStringLiteral(";pwd=hazel")).close(); }),
             0);
}

void EngineTest::fileHeldByAnotherProgramIsInUse() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    sqlite3* other = otherProgram(folder.databasePath());
    // An exclusive transaction on the other connection keeps every other connection, readers
    // included, off the file.
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    int error = 0;
    QString description;
    // Caught by hand rather than through errorOf so that the description can be checked as well as
    // the number.
    try {
        Database::open(folder.databasePath(), kConnect).close();
    } catch (const DbError& e) {
        error = e.number();
        description = e.description();
    }
    // The lock is released before the comparisons, since a failing QCOMPARE returns from the slot
    // and would otherwise leave the other connection holding the file.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(error, 3260);
    QVERIFY2(description.contains(QStringLiteral("in use")), qPrintable(description));
    // Once the other program lets go, the file opens as before.
    QCOMPARE(errorOf([&] { Database::open(folder.databasePath(), kConnect).close(); }), 0);
}

// A change cut short leaves a journal; with the folder read-only the engine cannot finish it. The open
// says so and never calls the file damaged; once the folder is writable the file opens whole.
void EngineTest::interruptedChangeNeedsAWritableFolder() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    // Taken before the interrupted change, so the final comparison proves that opening the file
    // again undoes that change completely.
    const QStringList before = registerRows(folder);
    interruptChange(folder);
    int error = 0;
    QString description;
    {
        // The folder is read-only only inside this block; the open at the start of the next part
        // finds it writable again.
        const ReadOnlyFolder readOnly(folder.path());
        try {
            Database::open(folder.databasePath(), kConnect).close();
        } catch (const DbError& e) {
            error = e.number();
            description = e.description();
        }
    }
    QCOMPARE(error, 3051);
    // Compared whole, with the database file path first and its folder second.
    QCOMPARE(description,
             QStringLiteral("Cannot open the database file '%1': a change to it was interrupted, and "
                            "finishing that change needs write access to the file and to its "
                            "folder '%2'. Make the folder writable and start again; the file is "
                            "not damaged.")
                 .arg(folder.databasePath(), folder.path()));

    // This open finishes the interrupted change by rolling it back: a count of 0 in ProdPrint
    // shows that none of the 300 inserted rows survive.
    Database database = Database::open(folder.databasePath(), kConnect);
    QCOMPARE(
        database.readColumns(QStringLiteral("SELECT count(*) AS n FROM ProdPrint"), {QStringLiteral("n")}),
        QList<QStringList>{QStringList{QStringLiteral("0")}});
    database.close();
    QVERIFY(!QFile::exists(folder.databasePath() + QStringLiteral("-journal")));
    QCOMPARE(registerRows(folder), before);
}

void EngineTest::tableStandsOnFirstRowAndIndexOrdersByName() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    // Without an index the table stands on its first stored row, which here is "delta" and not the
    // first by name.
    QCOMPARE(rs.text(QStringLiteral("prodogy")), QStringLiteral("delta"));
    QCOMPARE(rs.recordCount(), 4);
    // Setting the index moves to the first row in index order, so the record set is not at bof and
    // the walk starts at "alpha".
    rs.setIndex(QStringLiteral("Prodogy"));
    QVERIFY(!rs.bof());
    // The index orders names ignoring letter case: "alpha" sorts before "Bravo" even though its
    // first letter is small.
    QCOMPARE(names(rs), (QStringList{"alpha", "Bravo", "Charlie", "delta"}));
    QVERIFY(rs.eof());
    // At eof there is no current row, so reading a field and moving on both throw.
    QCOMPARE(errorOf([&] { rs.field(QStringLiteral("prodogy")); }), int(db::ErrNoCurrentRecord));
    QCOMPARE(errorOf([&] { rs.moveNext(); }), int(db::ErrNoCurrentRecord));
    rs.moveLast();
    // Field names are matched ignoring letter case.
    QCOMPARE(rs.text(QStringLiteral("PRODOGY")), QStringLiteral("delta"));
    rs.movePrevious();
    QCOMPARE(rs.text(QStringLiteral("prodogy")), QStringLiteral("Charlie"));
    QCOMPARE(errorOf([&] { rs.field(QStringLiteral("nosuchfield")); }), int(db::ErrFieldNotFound));
    // An unknown table throws when it is opened, not later on first use.
    QCOMPARE(errorOf([&] { database.openTable(QStringLiteral("NoTable")); }), int(db::ErrTableNotFound));
}

void EngineTest::emptyTableIsAtStartAndEnd() {
    ProgramFolder folder;
    // No fixture scripts are given, so every table is empty.
    folder.makeDatabase({});
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    QVERIFY(rs.bof());
    QVERIFY(rs.eof());
    QCOMPARE(rs.recordCount(), 0);
    QCOMPARE(errorOf([&] { rs.moveFirst(); }), int(db::ErrNoCurrentRecord));
    Recordset options = database.openTable(QStringLiteral("Options"));
    // A table with no rows has no current record, so any field read throws, even on a table that
    // is never indexed.
    QCOMPARE(errorOf([&] { options.field(QStringLiteral("Color")); }), int(db::ErrNoCurrentRecord));
    // A query over empty tables is likewise at bof and eof at once, with a count of 0.
    Recordset query = database.openQuery(QStringLiteral("SELECT * FROM Pedigree"));
    QVERIFY(query.bof() && query.eof());
    QCOMPARE(query.recordCount(), 0);
}

void EngineTest::seekFindsIgnoringLetterCase() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    // An "=" seek ignores letter case, so "BRAVO" finds "Bravo".
    rs.seek(QStringLiteral("="), QStringLiteral("BRAVO"));
    QVERIFY(!rs.noMatch());
    QCOMPARE(rs.text(QStringLiteral("prodogy")), QStringLiteral("Bravo"));
    QCOMPARE(rs.text(QStringLiteral("reg")), QStringLiteral("R2"));
    // Apart from letter case the match is exact: one trailing space makes the seek fail.
    rs.seek(QStringLiteral("="), QStringLiteral("Bravo "));
    QVERIFY(rs.noMatch());
    // After a failed seek the record set has no current row.
    QCOMPARE(errorOf([&] { rs.field(QStringLiteral("reg")); }), int(db::ErrNoCurrentRecord));
    rs.seek(QStringLiteral("="), QStringLiteral("charlie"));
    QVERIFY(!rs.noMatch());
    QCOMPARE(rs.text(QStringLiteral("reg")), QStringLiteral("R3"));
    // A successful seek leaves the record set in index order, so moving on reaches the next name.
    rs.moveNext();
    QCOMPARE(rs.text(QStringLiteral("prodogy")), QStringLiteral("delta"));

    // A second record set on the same table has no index of its own, so seeking on it throws
    // ErrNoIndex: the index belongs to each record set, not to the table.
    Recordset unindexed = database.openTable(QStringLiteral("Pedigree"));
    QCOMPARE(errorOf([&] { unindexed.seek(QStringLiteral("="), QStringLiteral("alpha")); }),
             int(db::ErrNoIndex));
}

// namekey is not an SQLite built-in, so this statement runs only through the engine's connection
// (readColumns) and not through querySql. Names whose key sorts at or after "zzzzz", the companion
// records, fall outside the list.
const QString kHorseList =
    QStringLiteral("SELECT prodogy FROM Pedigree WHERE namekey(prodogy) < 'zzzzz' ORDER BY namekey(prodogy)");

void EngineTest::namesOrderAmongTheirBaseLetters() {
    ProgramFolder folder;
    // diacritics.sql adds the accented and other names of the two lists below that the insert and
    // engine.sql do not.
    folder.makeDatabase({QStringLiteral("engine.sql"), QStringLiteral("diacritics.sql")});
    runSql(folder.databasePath(), "INSERT INTO Pedigree (prodogy) VALUES ('Ève'), ('Eve'), ('Straße'), "
                                  "('Strand'), ('Øystein'), ('ÉCLAIR')");
    // The expected index order: accented names sort among their base letters (ÉCLAIR before
    // estelle, Ödön before Orion), and where names differ only by an accent the plain one comes
    // first (Eve before Ève).
    const QStringList order{"Aldo",    "alpha",          "Bravo",  "Charlie", "delta", "ÉCLAIR",
                            "estelle", "Étoile Filante", "Eve",    "Ève",     "Ödön",  "Orion",
                            "Øystein", "Strand",         "Straße", "Zara"};
    // The companion names all begin "zzzzz", so they sort after every other name.
    const QStringList companions{"zzzzzAldo", "zzzzzestelle", "zzzzzÉtoile Filante",
                                 "zzzzzÖdön", "zzzzzOrion",   "zzzzzZara"};
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    QCOMPARE(names(rs), order + companions);
    QStringList backwards;
    rs.moveLast();
    // Walking back from the last row to bof and prepending each name must rebuild the same list,
    // so the index orders the same way in both directions.
    while (!rs.bof()) {
        backwards.prepend(rs.text(QStringLiteral("prodogy")));
        rs.movePrevious();
    }
    QCOMPARE(backwards, order + companions);
    // The horse list's condition leaves the companion records out, and only them.
    QCOMPARE(database.readColumns(kHorseList, {QStringLiteral("prodogy")}).at(0), order);
}

// Each row gives the text to seek and the name expected to be found; an empty found means the seek
// must fail. Letter case is folded, accented capitals included, but a left-out accent or umlaut is
// not matched.
void EngineTest::seekOfNamesWithDiacritics_data() {
    QTest::addColumn<QString>("sought");
    QTest::addColumn<QString>("found");
    QTest::newRow("as stored") << "Étoile Filante"
                               << "Étoile Filante";
    QTest::newRow("capitals") << "ÉTOILE FILANTE"
                              << "Étoile Filante";
    QTest::newRow("small letters") << "étoile filante"
                                   << "Étoile Filante";
    QTest::newRow("without its accent") << "Etoile Filante"
                                        << "";
    QTest::newRow("umlauts in capitals") << "ÖDÖN"
                                         << "Ödön";
    QTest::newRow("umlaut left out") << "Odon"
                                     << "";
    QTest::newRow("ASCII in other case") << "ESTELLE"
                                         << "estelle";
    QTest::newRow("companion") << "ZZZZZÉTOILE FILANTE"
                               << "zzzzzÉtoile Filante";
}

void EngineTest::seekOfNamesWithDiacritics() {
    QFETCH(QString, sought);
    QFETCH(QString, found);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("diacritics.sql")});
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    rs.seek(QStringLiteral("="), sought);
    // noMatch must be set exactly when no name is expected.
    QCOMPARE(rs.noMatch(), found.isEmpty());
    if (!found.isEmpty())
        QCOMPARE(rs.text(QStringLiteral("prodogy")), found);
}

// A file whose name index is on the column itself, as earlier builds made them, opens, seeks and lists.
void EngineTest::fileOfAnEarlierBuildStillWorks() {
    ProgramFolder folder;
    // earlier_schema.sql builds the name index on the prodogy column itself, yet the walk below
    // still ignores letter case and the seek still finds "CHARLIE".
    makeDatabaseFile(folder.databasePath(),
                     {fixture(QStringLiteral("earlier_schema.sql")), fixture(QStringLiteral("engine.sql"))},
                     QStringLiteral("tulip7152"));
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    QCOMPARE(names(rs), (QStringList{"alpha", "Bravo", "Charlie", "delta"}));
    rs.seek(QStringLiteral("="), QStringLiteral("CHARLIE"));
    QCOMPARE(rs.text(QStringLiteral("reg")), QStringLiteral("R3"));
    // Renaming Charlie to "Écho" and listing through kHorseList shows that rows written into a
    // file of this schema still sort accented names with their base letter, after "delta".
    rs.edit();
    rs.setField(QStringLiteral("prodogy"), QStringLiteral("Écho"));
    rs.update();
    QCOMPARE(database.readColumns(kHorseList, {QStringLiteral("prodogy")}).at(0),
             (QStringList{"alpha", "Bravo", "delta", "Écho"}));
}

// The engine keeps what it learnt of a file's tables for the run, but not across a replaced file.
void EngineTest::schemaReadAgainWhenTheFileIsReplaced() {
    ProgramFolder folder;
    makeDatabaseFile(folder.databasePath(),
                     {fixture(QStringLiteral("earlier_schema.sql")), fixture(QStringLiteral("engine.sql"))},
                     QStringLiteral("tulip7152"));
    {
        // The block closes this database before its file is removed, after the engine has learnt a
        // Pedigree table with no column extra.
        Database database = Database::open(folder.databasePath(), kConnect);
        Recordset rs = database.openTable(QStringLiteral("Pedigree"));
        rs.setIndex(QStringLiteral("Prodogy"));
        QVERIFY(!rs.hasField(QStringLiteral("extra")));
    }
    QFile::remove(folder.databasePath());
    makeDatabaseFile(folder.databasePath(), {fixture(QStringLiteral("earlier_schema.sql"))},
                     QStringLiteral("tulip7152"));
    // The new file adds a column extra and redefines the index Prodogy on reg, so an engine still
    // using what it learnt of the first file would neither see extra nor seek by reg.
    runSql(folder.databasePath(), "ALTER TABLE Pedigree ADD COLUMN extra TEXT; DROP INDEX Prodogy;"
                                  "CREATE INDEX Prodogy ON Pedigree (reg)");
    runSql(folder.databasePath(),
           "INSERT INTO Pedigree (prodogy, reg, extra) VALUES ('b', 'R2', 'x'), ('a', 'R9', 'y')");
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    // Under the new index the first row is 'b', whose reg R2 sorts before R9, and it carries extra
    // 'x'.
    QCOMPARE(rs.text(QStringLiteral("extra")), QStringLiteral("x"));
    // The seek now matches reg: R9 is the registration of 'a'.
    rs.seek(QStringLiteral("="), QStringLiteral("R9"));
    QCOMPARE(rs.text(QStringLiteral("prodogy")), QStringLiteral("a"));
}

// A change of the tables that leaves the file's size and time as they were (times are coarse) is seen
// all the same.
void EngineTest::schemaReadAgainWhenChangedWithinOneTick() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    const QByteArray path = QFile::encodeName(folder.databasePath());
    // Taken before the first open, so the times restored below are those the engine could have
    // seen then.
    struct stat before {};
    QCOMPARE(::stat(path.constData(), &before), 0);
    {
        Database database = Database::open(folder.databasePath(), kConnect);
        QVERIFY(!database.openTable(QStringLiteral("Pedigree")).hasField(QStringLiteral("extra")));
    }
    // The new column takes a default, so existing rows read 'x' without being rewritten.
    runSql(folder.databasePath(), "ALTER TABLE Pedigree ADD COLUMN extra TEXT DEFAULT 'x'");
    // Access and modification times are set back to their earlier values, so a check on size and
    // time alone would take the file for unchanged.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    struct stat after {};
    QCOMPARE(::stat(path.constData(), &after), 0);
    // Adding the column leaves the file's size as it was, which this test relies on and checks.
    QCOMPARE(after.st_size, before.st_size);

    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    QCOMPARE(rs.text(QStringLiteral("extra")), QStringLiteral("x"));
}

void EngineTest::fieldsWithoutValueReadAsNull() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    rs.seek(QStringLiteral("="), QStringLiteral("Charlie"));
    // Columns with no value read as null field values.
    QVERIFY(rs.field(QStringLiteral("awards")).isNull());
    QVERIFY(rs.field(QStringLiteral("Picture")).isNull());
    // text() of a null field gives a null QString.
    QCOMPARE(rs.text(QStringLiteral("awards")), QString());
    QVERIFY(!rs.field(QStringLiteral("reg")).isNull());
}

void EngineTest::addEditUpdateDelete() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    // Assigning a field before addNew or edit throws ErrNotInEdit.
    QCOMPARE(errorOf([&] { rs.setField(QStringLiteral("reg"), QStringLiteral("x")); }),
             int(db::ErrNotInEdit));

    rs.addNew();
    rs.setField(QStringLiteral("prodogy"), QStringLiteral("Echo"));
    rs.setField(QStringLiteral("sire"), QStringLiteral("Unknown"));
    rs.update();
    // The new row is in the file at once, for every other connection.
    QCOMPARE(
        querySql(folder.databasePath(), "SELECT prodogy, sire, dam FROM Pedigree WHERE prodogy = 'Echo'"),
        QStringList{"Echo|Unknown|<null>"});

    rs.seek(QStringLiteral("="), QStringLiteral("echo"));
    QVERIFY(!rs.noMatch());
    rs.edit();
    rs.setField(QStringLiteral("dam"), QStringLiteral("Bravo"));
    QCOMPARE(rs.text(QStringLiteral("dam")), QStringLiteral("Bravo")); // the pending value reads back
    rs.update();
    QCOMPARE(querySql(folder.databasePath(), "SELECT dam FROM Pedigree WHERE prodogy = 'Echo'"),
             QStringList{"Bravo"});

    // Before this seek the table has five rows, the four of engine.sql and Echo.
    rs.seek(QStringLiteral("="), QStringLiteral("Charlie"));
    rs.deleteRecord();
    // After deleteRecord the record set still stands on the deleted row, so reading a field throws
    // ErrRecordDeleted rather than ErrNoCurrentRecord.
    QCOMPARE(errorOf([&] { rs.field(QStringLiteral("prodogy")); }), int(db::ErrRecordDeleted));
    // Moving on from the deleted row reaches the next name in index order.
    rs.moveNext();
    QCOMPARE(rs.text(QStringLiteral("prodogy")), QStringLiteral("delta"));
    QCOMPARE(rs.recordCount(), 4);

    // Three rows had sire Delta (see queryRecordset) and Charlie, one of them, is now deleted, so
    // 2 rows change: the parameter DELTA matches ignoring letter case, and the count is the number
    // of rows changed. ?1 and ?2 take the list's values in order.
    QCOMPARE(database.execute(QStringLiteral("UPDATE Pedigree SET sire = ?1 WHERE sire = ?2"),
                              {QStringLiteral("Unknown"), QStringLiteral("DELTA")}),
             2);
    // A statement that matches nothing returns 0 rather than throwing.
    QCOMPARE(
        database.execute(QStringLiteral("DELETE FROM Pedigree WHERE prodogy = ?1"), {QStringLiteral("none")}),
        0);
}

void EngineTest::updateOfRowDeletedElsewhere_data() {
    // true assigns a field before the update; false updates with nothing assigned. Both must fail
    // the same way, so the update checks that the row still exists even when it has nothing to
    // write.
    QTest::addColumn<bool>("assign");
    QTest::newRow("a field assigned") << true;
    QTest::newRow("nothing assigned") << false;
}

void EngineTest::updateOfRowDeletedElsewhere() {
    QFETCH(bool, assign);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    rs.seek(QStringLiteral("="), QStringLiteral("Bravo"));
    rs.edit();
    if (assign)
        rs.setField(QStringLiteral("reg"), QStringLiteral("R2-new"));
    // A temporary second Database deletes the row being edited and is destroyed at the end of this
    // statement.
    Database::open(folder.databasePath(), kConnect)
        .execute(QStringLiteral("DELETE FROM Pedigree WHERE prodogy = 'Bravo'"));
    QCOMPARE(errorOf([&] { rs.update(); }), 3167);
    // The failed update neither restored nor changed any row.
    QCOMPARE(querySql(folder.databasePath(), "SELECT prodogy FROM Pedigree ORDER BY prodogy"),
             (QStringList{"alpha", "Charlie", "delta"}));
    // The record set goes on from where the row stood.
    rs.moveNext();
    QCOMPARE(rs.text(QStringLiteral("prodogy")), QStringLiteral("Charlie"));
}

void EngineTest::bookmarkReturnsToRow() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    rs.seek(QStringLiteral("="), QStringLiteral("Bravo"));
    // The bookmark is taken on "Bravo"; the failed seek that follows leaves no current row, and
    // setBookmark must bring the record set back onto that row.
    const db::Bookmark mark = rs.bookmark();
    rs.seek(QStringLiteral("="), QStringLiteral("Nobody"));
    QVERIFY(rs.noMatch());
    rs.setBookmark(mark);
    QCOMPARE(rs.text(QStringLiteral("prodogy")), QStringLiteral("Bravo"));
    // After returning to the bookmark, moving on continues in index order from that row.
    rs.moveNext();
    QCOMPARE(rs.text(QStringLiteral("prodogy")), QStringLiteral("Charlie"));
}

void EngineTest::awkwardTextIsStoredAndFound_data() {
    // Each name would break a statement built by pasting text into it; the 30-character row checks
    // that a name of that length is kept whole.
    QTest::addColumn<QString>("name");
    QTest::newRow("apostrophe") << QStringLiteral("Lady's Promise");
    QTest::newRow("double quotes") << QStringLiteral("The \"Flyer\"");
    QTest::newRow("statement text") << QStringLiteral("x'); DROP TABLE Pedigree; --");
    QTest::newRow("semicolon") << QStringLiteral("Rain; Shine");
    QTest::newRow("non-ASCII") << QStringLiteral("Ève Ünder Ødegård");
    QTest::newRow("30 characters") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
}

void EngineTest::awkwardTextIsStoredAndFound() {
    QFETCH(QString, name);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    {
        Database database = Database::open(folder.databasePath(), kConnect);
        Recordset rs = database.openTable(QStringLiteral("Pedigree"));
        rs.addNew();
        rs.setField(QStringLiteral("prodogy"), name);
        rs.setField(QStringLiteral("sire"), name);
        rs.update();
        // ?1 appears twice and takes the same value in both places; exactly 1 row, the new one,
        // must change.
        QCOMPARE(database.execute(QStringLiteral("UPDATE Pedigree SET dam = ?1 WHERE sire = ?1"), {name}), 1);
    }
    // A fresh open reads the row back from the file, not from the first connection.
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    rs.seek(QStringLiteral("="), name);
    QVERIFY(!rs.noMatch());
    QCOMPARE(rs.text(QStringLiteral("prodogy")), name);
    QCOMPARE(rs.text(QStringLiteral("dam")), name);
    // Four rows from engine.sql plus the one added.
    QCOMPARE(rs.recordCount(), 5);
}

void EngineTest::queryRecordset() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openQuery(
        QStringLiteral("SELECT prodogy, reg FROM Pedigree WHERE sire = ?1 ORDER BY prodogy"),
        {QStringLiteral("Delta")});
    // The count of a query record set covers all of its rows, not just those read so far.
    QCOMPARE(rs.recordCount(), 3);
    QCOMPARE(names(rs), (QStringList{"alpha", "Bravo", "Charlie"}));
    // moveFirst brings the record set back from eof onto the first row.
    rs.moveFirst();
    QCOMPARE(rs.text(QStringLiteral("REG")), QStringLiteral("R1"));
    // A record set opened from a query cannot be edited.
    QCOMPARE(errorOf([&] { rs.edit(); }), int(db::ErrReadOnly));
    // The distinct lists group names ignoring letter case, as the engine compares them.
    const QList<QStringList> dams = database.readColumns(
        QStringLiteral(
            "SELECT dam FROM Pedigree WHERE dam > '' AND dam <> 'Unknown' GROUP BY dam ORDER BY dam"),
        {QStringLiteral("dam")});
    QCOMPARE(dams.at(0), QStringList{"Bravo"});
}

// Everything after "pwd=" up to the end of the string is the password, separators included; an
// empty value or a string with no key gives an empty password.
void EngineTest::passwordOfConnectString_data() {
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << ";pwd=tulip7152"
                           << "tulip7152";
    QTest::newRow("key in capitals") << ";PWD=abc"
                                     << "abc";
    QTest::newRow("separators in the password") << ";pwd=a;b=c"
                                                << "a;b=c";
    QTest::newRow("empty") << ";pwd="
                           << "";
    QTest::newRow("none") << ""
                          << "";
}

void EngineTest::passwordOfConnectString() {
    QFETCH(QString, connect);
    QFETCH(QString, password);
    QCOMPARE(db::passwordFromConnect(connect), password);
}

void EngineTest::writeOnAnotherConnectionWhileRecordsetOpen() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    // The reader keeps its record set open on "alpha" while a second connection changes the table.
    Database reader = Database::open(folder.databasePath(), kConnect);
    Recordset rs = reader.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    rs.seek(QStringLiteral("="), QStringLiteral("alpha"));
    QCOMPARE(rs.text(QStringLiteral("reg")), QStringLiteral("R1"));

    {
        // The writer's block ends before the reader goes on, so its Database is closed by then.
        Database writer = Database::open(folder.databasePath(), kConnect);
        QCOMPARE(writer.execute(QStringLiteral("UPDATE Pedigree SET reg = ?1 WHERE prodogy = ?2"),
                                {QStringLiteral("R1-new"), QStringLiteral("alpha")}),
                 1);
        QCOMPARE(writer.execute(QStringLiteral("DELETE FROM Pedigree WHERE prodogy = ?1"),
                                {QStringLiteral("Bravo")}),
                 1);
        Recordset other = writer.openTable(QStringLiteral("Pedigree"));
        other.addNew();
        other.setField(QStringLiteral("prodogy"), QStringLiteral("Ash"));
        other.update();
    }
    // The open record set sees the rows as they now are.
    QCOMPARE(rs.text(QStringLiteral("reg")), QStringLiteral("R1-new"));
    // The index is read as it now is: from "alpha" the next name is the new "Ash", and after it
    // comes "Charlie", since "Bravo" is gone.
    rs.moveNext();
    QCOMPARE(rs.text(QStringLiteral("prodogy")), QStringLiteral("Ash"));
    rs.moveNext();
    QCOMPARE(rs.text(QStringLiteral("prodogy")), QStringLiteral("Charlie"));
}

void EngineTest::rollbackUndoesAnEdit() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    Database database = Database::open(folder.databasePath(), kConnect);
    database.beginTrans();
    database.execute(QStringLiteral("UPDATE Pedigree SET sire = 'Unknown'"));
    // After the rollback the three rows with sire delta are there as before the update.
    database.rollback();
    QCOMPARE(querySql(folder.databasePath(), "SELECT count(*) FROM Pedigree WHERE sire = 'delta'"),
             QStringList{"3"});
    database.beginTrans();
    database.execute(QStringLiteral("DELETE FROM Pedigree WHERE prodogy = 'alpha'"));
    // The committed delete leaves 3 of the 4 rows.
    database.commitTrans();
    QCOMPARE(querySql(folder.databasePath(), "SELECT count(*) FROM Pedigree"), QStringList{"3"});
}

void EngineTest::readHoldsTheFileUntilItEnds_data() {
    // false ends the read with endRead; true ends it by closing the record set and then the
    // database.
    QTest::addColumn<bool>("closed");
    QTest::newRow("ended") << false;
    QTest::newRow("connection closed") << true;
}

// The seeks of one read share one lock of the file: another program cannot write meanwhile, and can at
// once when the read ends, however it ends.
void EngineTest::readHoldsTheFileUntilItEnds() {
    QFETCH(bool, closed);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("engine.sql")});
    sqlite3* other = otherProgram(folder.databasePath());
    const char* const write = "UPDATE Pedigree SET reg = 'R9' WHERE prodogy = 'alpha'";

    Database database = Database::open(folder.databasePath(), kConnect);
    Recordset rs = database.openTable(QStringLiteral("Pedigree"));
    rs.setIndex(QStringLiteral("Prodogy"));
    // beginRead makes the seeks that follow share one lock on the file, held until the read ends.
    database.beginRead();
    rs.seek(QStringLiteral("="), QStringLiteral("Bravo"));
    QCOMPARE(rs.text(QStringLiteral("reg")), QStringLiteral("R2"));
    // The result is kept and compared later, so that the other connection is closed before any
    // comparison can return from the slot.
    const int during = sqlite3_exec(other, write, nullptr, nullptr, nullptr);
    // The blocked write changed nothing, so the record set still reads R1.
    rs.seek(QStringLiteral("="), QStringLiteral("alpha"));
    QCOMPARE(rs.text(QStringLiteral("reg")), QStringLiteral("R1"));
    if (closed) {
        rs.close();
        database.close();
    } else {
        database.endRead();
    }
    // Once the read has ended, whichever way, the same write succeeds at once.
    const int after = sqlite3_exec(other, write, nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(during, SQLITE_BUSY);
    QCOMPARE(after, SQLITE_OK);
    if (!closed) {
        // The record set goes on and sees the other program's write.
        rs.seek(QStringLiteral("="), QStringLiteral("alpha"));
        QCOMPARE(rs.text(QStringLiteral("reg")), QStringLiteral("R9"));
    }
}

// Runs the tests with no GUI application object; the moc file included after it provides the
// meta-object code for EngineTest, which is declared in this .cpp.
QTEST_GUILESS_MAIN(EngineTest)
#include "tst_engine.moc"
