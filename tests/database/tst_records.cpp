/*
 * Checks the register helpers that read one field value as a yes/no flag or as a colour number,
 * and checks that the register file shipped with the program holds consistent records. The first
 * two checks are table-driven: each _data method adds named rows of an input value and the
 * expected result, and the matching method reads them back with QFETCH and makes one comparison
 * per row. The shipped-file check opens the file through the program's own open call and its
 * recordsets, then inspects the pedigree rows with plain SQL.
 */
#include "TestSupport.h"
#include "database/Records.h"

#include <QTest>

class RecordsTest : public QObject {
    Q_OBJECT
private slots:
    void yesNoFields_data();
    void yesNoFields();
    void colourNumbers_data();
    void colourNumbers();
    void shippedFileHoldsItsRecords();
};

// Numbers 0 and 1 and -1 show that an integer counts as set whenever it is not zero. Text is read
// by its word: "True" counts as set and "false" does not. A null variant counts as not set.
void RecordsTest::yesNoFields_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("set");
    QTest::newRow("no value") << QVariant() << false;
    QTest::newRow("1") << QVariant(qlonglong(1)) << true;
    QTest::newRow("-1") << QVariant(qlonglong(-1)) << true;
    QTest::newRow("0") << QVariant(qlonglong(0)) << false;
    QTest::newRow("text True") << QVariant(QStringLiteral("True")) << true;
    QTest::newRow("text false") << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("bool") << QVariant(true) << true;
}

void RecordsTest::yesNoFields() {
    QFETCH(QVariant, value);
    QFETCH(bool, set);
    QCOMPARE(records::isTrue(value), set);
}

// The text and integer forms of 12632256 must give the same colour. Text "0" gives 0 and not the
// fallback, so black stays a usable colour. Null input, non-numeric text and 0x1000000 (16777216,
// outside the accepted range) all give the fallback.
void RecordsTest::colourNumbers_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<long>("colour");
    QTest::newRow("text") << QVariant(QStringLiteral("12632256")) << 12632256L;
    QTest::newRow("number") << QVariant(qlonglong(12632256)) << 12632256L;
    QTest::newRow("real") << QVariant(255.0) << 255L;
    QTest::newRow("text zero") << QVariant(QStringLiteral("0")) << 0L;
    QTest::newRow("no value") << QVariant() << -1L;
    QTest::newRow("not a number") << QVariant(QStringLiteral("grey")) << -1L;
    QTest::newRow("out of range") << QVariant(qlonglong(0x1000000)) << -1L;
}

void RecordsTest::colourNumbers() {
    QFETCH(QVariant, value);
    QFETCH(long, colour);
    // Passing -1 as the fallback makes the rows that expect -1 prove that the fallback was
    // returned and no conversion took place.
    QCOMPARE(records::colourNumber(value, -1), colour);
}

// The folder is pointed at the shipped register, and the file is opened first with the program's
// default connection, which must succeed.
void RecordsTest::shippedFileHoldsItsRecords() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    // Opens with the default password and refuses another.
    db::Database database = records::openDatabase(folder.databasePath());
    // The second open uses a different password and must throw a DbError numbered
    // ErrWrongPassword; reaching QFAIL means the file accepted that password.
    try {
        db::Database::open(folder.databasePath(), QStringLiteral(";pwd=tulip"));
        QFAIL("another password opened the shipped file");
    } catch (const db::DbError& e) {
        QCOMPARE(e.number(), int(db::ErrWrongPassword));
    }
    // The options record must hold a colour that colourNumber reads as 12632256, "No" for Remove
    // and "Yes" for firstime.
    db::Recordset options = database.openTable(records::kOptions);
    QCOMPARE(records::colourNumber(options.field(QStringLiteral("Color")), -1), 12632256L);
    QCOMPARE(options.text(QStringLiteral("Remove")), QStringLiteral("No"));
    QCOMPARE(options.text(QStringLiteral("firstime")), QStringLiteral("Yes"));

    // Every horse has its companion record, the sire's or dam's side naming the horse itself.
    const QString path = folder.databasePath();
    // Companion records are named "zzzzz" plus the horse's name, so they sort at or after 'zzzzz';
    // the rows before that are the horses themselves, and there must be at least 20 of them.
    QVERIFY(querySql(path, "SELECT count(*) FROM Pedigree WHERE prodogy < 'zzzzz'").value(0).toInt() >= 20);
    // Lists each horse whose companion is absent or has another reg, or whose companion does not
    // name the horse on the side of its Sex with "Unknown" on the other side; IS NOT also treats
    // two NULLs as equal. An empty list means every horse passes.
    QCOMPARE(
        querySql(path,
                 "SELECT h.prodogy FROM Pedigree h LEFT JOIN Pedigree c ON c.prodogy = 'zzzzz' || h.prodogy "
                 "WHERE h.prodogy < 'zzzzz' AND (c.prodogy IS NULL OR c.reg IS NOT h.reg OR "
                 "(h.Sex = 'Sire' AND (c.sire IS NOT h.prodogy OR c.dam <> 'Unknown')) OR "
                 "(h.Sex = 'Dam' AND (c.dam IS NOT h.prodogy OR c.sire <> 'Unknown')))"),
        QStringList());
    // IS NOT 'Y' also counts rows where Original is NULL, so every record must be marked 'Y'.
    QCOMPARE(querySql(path, "SELECT count(*) FROM Pedigree WHERE Original IS NOT 'Y'"), QStringList{"0"});
    // The only Sex values in the file are Dam and Sire.
    QCOMPARE(querySql(path, "SELECT DISTINCT Sex FROM Pedigree ORDER BY Sex"), (QStringList{"Dam", "Sire"}));
    // Parents named are horses of the register.
    QCOMPARE(querySql(path, "SELECT p.sire FROM Pedigree p WHERE p.sire <> 'Unknown' AND NOT EXISTS "
                            "(SELECT 1 FROM Pedigree h WHERE h.prodogy = p.sire)"),
             QStringList());
}

// QTEST_GUILESS_MAIN runs the checks under a core application, since none of them builds a widget.
QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
