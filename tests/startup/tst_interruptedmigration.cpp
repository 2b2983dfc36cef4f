#include "TestSupport.h"
#include "database/Records.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

struct Start {
    bool killed = false;
    QStringList boxes; // "style text", line breaks as "\n"
    QString backup;    // gNewBackup at the end of a start that was not killed
    int writes = 0;    // the writes to its files of a start that was not killed
};

// One start of the program's start-up code in its own process, killed at the step named, if any, or
// at its write of that number.
Start startOnce(const ProgramFolder& folder, const QString& killAt, int killAtWrite = 0) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BLOODLINERY_HOME"), folder.path());
    env.remove(QStringLiteral("BLOODLINERY_PASSWORD"));
    if (killAt.isEmpty())
        env.remove(QStringLiteral("BLOODLINERY_KILL_AT"));
    else
        env.insert(QStringLiteral("BLOODLINERY_KILL_AT"), killAt);
    if (killAtWrite > 0)
        env.insert(QStringLiteral("BLOODLINERY_KILL_AT_WRITE"), QString::number(killAtWrite));
    else
        env.remove(QStringLiteral("BLOODLINERY_KILL_AT_WRITE"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(START_ONCE_PATH), QStringList());
    if (!process.waitForFinished(60000))
        qFatal("start_once did not end");
    Start start;
    start.killed = process.exitStatus() == QProcess::CrashExit;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("box ")))
            start.boxes << line.mid(4);
        else if (line.startsWith(QLatin1String("backup ")))
            start.backup = line.mid(7);
        else if (line.startsWith(QLatin1String("writes ")))
            start.writes = line.mid(7).toInt();
    }
    return start;
}

QByteArray bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void putBytes(const QString& path, const QByteArray& contents) {
    QFile::remove(path + QStringLiteral("-journal"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contents), contents.size());
}

const QString kIndexes =
    QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name");

} // namespace

class InterruptedMigrationTest : public QObject {
    Q_OBJECT
private slots:
    void killedAnywhereItIsDoneOnceWhole_data();
    void killedAnywhereItIsDoneOnceWhole();
    void killedAtAnyWriteOfTheIndexesAnEarlierFileGets();
};

void InterruptedMigrationTest::killedAnywhereItIsDoneOnceWhole_data() {
    QTest::addColumn<QStringList>("kills");
    QTest::addColumn<bool>("olderRegister"); // made before the migration's mark had its table
    QTest::addColumn<QString>("backup");     // what the start after the kills sets
    QTest::newRow("options row appended") << QStringList{"options"} << false << "NewBackup";
    QTest::newRow("first horse copied") << QStringList{"horse"} << false << "NewBackup";
    QTest::newRow("every horse copied") << QStringList{"copied"} << false << "NewBackup";
    QTest::newRow("copy marked") << QStringList{"marked"} << false << "NewBackup";
    QTest::newRow("committed") << QStringList{"committed"} << false << "NewBackup";
    QTest::newRow("names told") << QStringList{"told"} << false << "NewBackup";
    QTest::newRow("renamed") << QStringList{"renamed"} << false << "";
    QTest::newRow("twice before the commit") << QStringList{"horse", "marked"} << false << "NewBackup";
    QTest::newRow("committed, then told on finishing")
        << QStringList{"committed", "told"} << false << "NewBackup";
    QTest::newRow("committed, then renamed on finishing")
        << QStringList{"committed", "renamed"} << false << "";
    QTest::newRow("committed, register made before") << QStringList{"committed"} << true << "NewBackup";
    QTest::newRow("first horse, register made before") << QStringList{"horse"} << true << "NewBackup";
}

// A start killed at any step of the migration leaves it for the next start whole or finished: every
// horse of the older file once, one options row appended, the older file renamed, and the names that
// could not be copied told once.
void InterruptedMigrationTest::killedAnywhereItIsDoneOnceWhole() {
    QFETCH(QStringList, kills);
    QFETCH(bool, olderRegister);
    QFETCH(QString, backup);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("register_samples_and_own.sql")});
    if (olderRegister)
        runSql(folder.databasePath(), "DROP TABLE Migration;");
    folder.makeDatabase({QStringLiteral("older_names_taken.sql")}, QStringLiteral("Pedigree.mdb"));
    const QByteArray olderBytes = bytes(folder.file("Pedigree.mdb"));

    QStringList boxes;
    for (const QString& step : std::as_const(kills)) {
        const Start killed = startOnce(folder, step);
        QVERIFY2(killed.killed, qPrintable(step));
        boxes << killed.boxes;
    }
    const Start next = startOnce(folder, QString());
    QVERIFY(!next.killed);
    boxes << next.boxes;
    QCOMPARE(next.backup, backup);
    const Start later = startOnce(folder, QString());
    QVERIFY(later.boxes.isEmpty());
    QCOMPARE(later.backup, QString());

    QCOMPARE(boxes,
             QStringList{"48 These horses of the older database file were not copied, because the register "
                         "already holds a horse of the same name:\\n\\nMisty Morning\\nNew Foal\\n\\nThe "
                         "older file keeps them as Pedigree.old."});
    QCOMPARE(
        querySql(folder.databasePath(), "SELECT prodogy, reg FROM Pedigree ORDER BY rowid"),
        (QStringList{"Northwind|S-2", "zzzzzNorthwind|S-2", "Misty Morning|U-1", "zzzzzMisty Morning|U-1",
                     "zzzzzALDORAN STAR|O-1", "ALDORAN STAR|O-1", "New Foal|O-3", "zzzzzNew Foal|O-3"}));
    QCOMPARE(querySql(folder.databasePath(), "SELECT firstime FROM Options ORDER BY rowid"),
             (QStringList{"Yes", "No"}));
    QVERIFY(!QFile::exists(folder.file("Pedigree.mdb")));
    QCOMPARE(bytes(folder.file("Pedigree.old")), olderBytes);
    QCOMPARE(querySql(folder.databasePath(), "PRAGMA integrity_check"), QStringList{"ok"});
}

// A start killed at any of the writes with which it gives a file of an earlier build the indexes of
// this build leaves the file whole: it opens, holds its rows, and each index it holds is whole, the
// name index among them; the next start gives it the indexes it still lacks.
void InterruptedMigrationTest::killedAtAnyWriteOfTheIndexesAnEarlierFileGets() {
    ProgramFolder folder;
    makeDatabaseOfBuild(folder, true, {QStringLiteral("options.sql"), QStringLiteral("older_spellings.sql")});
    const QString path = folder.databasePath();
    // Two names of one name key, which older files may hold.
    runSql(path, "INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex) "
                 "VALUES ('ÉTOILE FILANTE', 'Unknown', 'Unknown', 'EF-2', 'Dam')");
    const QByteArray earlier = bytes(path);
    const QStringList rows = registerRows(folder);
    const QStringList earlierIndexes = querySql(path, kIndexes);
    const Start whole = startOnce(folder, QString());
    QVERIFY(!whole.killed);
    const QStringList indexes = querySql(path, kIndexes);
    QCOMPARE(indexes.size(), 9);
    QVERIFY2(whole.writes > 9, qPrintable(QString::number(whole.writes)));

    for (int write = 1; write <= whole.writes; ++write) {
        const QString at = QStringLiteral("killed at write %1").arg(write);
        putBytes(path, earlier);
        const Start killed = startOnce(folder, QString(), write);
        QVERIFY2(killed.killed, qPrintable(at));
        // The program's open puts back a change cut short.
        records::openDatabase(path).close();
        QCOMPARE(registerRows(folder), rows);
        QCOMPARE(querySql(path, "PRAGMA integrity_check"), QStringList{"ok"});
        const QStringList held = querySql(path, kIndexes);
        for (const QString& index : held)
            QVERIFY2(earlierIndexes.contains(index) || indexes.contains(index),
                     qPrintable(at + ": " + index));
        QVERIFY2(!querySql(path, "SELECT 1 FROM sqlite_master WHERE name = 'Prodogy'").isEmpty(),
                 qPrintable(at));

        const Start next = startOnce(folder, QString());
        QVERIFY2(!next.killed && next.boxes.isEmpty(), qPrintable(at));
        QCOMPARE(querySql(path, kIndexes), indexes);
        QCOMPARE(registerRows(folder), rows);
    }
}

QTEST_GUILESS_MAIN(InterruptedMigrationTest)
#include "tst_interruptedmigration.moc"
