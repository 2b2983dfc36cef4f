/*
 * Checks that makedb stores each sample horse's picture as the output file's folder, then
 * pictures/ and the file name, taking the folder name as plain text even when it holds quotes, SQL
 * syntax or non-ASCII letters. Each data row makes that folder in a temporary directory, runs
 * makedb on the schema and the sample data, and reads the result back with querySql.
 */
#include "TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class MakedbTest : public QObject {
    Q_OBJECT
private slots:
    void picturesNameTheFolderWhateverItHolds_data();
    void picturesNameTheFolderWhateverItHolds();
};

void MakedbTest::picturesNameTheFolderWhateverItHolds_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "build";
    QTest::newRow("apostrophe") << "O'Brien's build";
    QTest::newRow("double quote") << "the \"new\" build";
    QTest::newRow("statement end and comment") << "x'); DROP TABLE Pedigree; --";
    QTest::newRow("non-ASCII letters") << "Größe été";
}

// The sample horses' pictures live in the folder of the file made; the folder's name is data, never SQL.
void MakedbTest::picturesNameTheFolderWhateverItHolds() {
    QFETCH(QString, name);
    QTemporaryDir top;
    const QString folder = top.path() + QLatin1Char('/') + name;
    QVERIFY(QDir().mkpath(folder));
    const QString out = folder + QStringLiteral("/Bloodlinery.mdb");

    QProcess tool;
    // No --password is passed here, unlike in makeDatabaseFile.
    tool.start(QStringLiteral(MAKEDB_PATH),
               {QStringLiteral("--iterations"), QStringLiteral("1000"), out, schemaScript(),
                QStringLiteral(SOURCE_DATA_DIR "/bloodlinery.sql")});
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

    const QString pictures = folder + QStringLiteral("/pictures/");
    // Each of the five distinct files must begin with the exact folder path, so any quoting or
    // re-encoding of the name shows up as a mismatch.
    QCOMPARE(
        querySql(out, "SELECT DISTINCT Picture FROM Pedigree WHERE Picture <> 'Unknown' ORDER BY Picture"),
        (QStringList{pictures + "copper_penny.gif", pictures + "dusk_runner.jpg",
                     pictures + "misty_harbor.jpg", pictures + "northwind.bmp",
                     pictures + "star_of_aldoran.jpg"}));
    // Ten rows carry a picture while only five distinct files exist, so some files are shared
    // between rows.
    QCOMPARE(querySql(out, "SELECT count(*) FROM Pedigree WHERE Picture <> 'Unknown'"), QStringList{"10"});
    QCOMPARE(querySql(out, "SELECT Picture FROM Pedigree WHERE prodogy = 'Aldoran Star'"),
             QStringList{pictures + "star_of_aldoran.jpg"});
}

QTEST_GUILESS_MAIN(MakedbTest)
#include "tst_makedb.moc"
