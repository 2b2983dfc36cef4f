#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Counts of the rows that carry the name: as horse record, as companion record, in sire and dam links.
QString presence(const QString& path, QString name) {
    name.replace(QLatin1Char('\''), QStringLiteral("''"));
    return querySql(path, QStringLiteral("SELECT (SELECT count(*) FROM Pedigree WHERE prodogy = '%1'), "
                                         "(SELECT count(*) FROM Pedigree WHERE prodogy = 'zzzzz%1'), "
                                         "(SELECT count(*) FROM Pedigree WHERE sire = '%1'), "
                                         "(SELECT count(*) FROM Pedigree WHERE dam = '%1')")
                              .arg(name))
        .value(0);
}

QString danglingLinks(const QString& path) {
    return querySql(path,
                    QStringLiteral("SELECT (SELECT count(*) FROM Pedigree p WHERE p.sire <> 'Unknown' AND "
                                   "NOT EXISTS (SELECT 1 FROM Pedigree h WHERE h.prodogy = p.sire)), "
                                   "(SELECT count(*) FROM Pedigree p WHERE p.dam <> 'Unknown' AND "
                                   "NOT EXISTS (SELECT 1 FROM Pedigree h WHERE h.prodogy = p.dam))"))
        .value(0);
}

} // namespace

class RenameKillTest : public QObject {
    Q_OBJECT
private slots:
    void killedInTheMiddleOfARename();
};

// A rename of a popular stallion on the large register, killed while its transaction is open: after
// the next open every link names a horse that exists, and the name is either the old one everywhere
// or the new one everywhere.
void RenameKillTest::killedInTheMiddleOfARename() {
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("register.mdb"));
    QProcess generator;
    generator.start(QStringLiteral(GEN_REGISTER_PATH), {path, QStringLiteral("100000")});
    QVERIFY(generator.waitForFinished(120000));
    QCOMPARE(generator.exitCode(), 0);
    const QString journal = path + QStringLiteral("-journal");

    const QString stallion =
        querySql(path, QStringLiteral("SELECT sire FROM Pedigree WHERE sire <> 'Unknown' GROUP BY sire "
                                      "ORDER BY count(*) DESC LIMIT 1"))
            .value(0);
    const QString other = QStringLiteral("Renamed \"Sire\" O'Neill");
    const QString before = presence(path, stallion);
    QVERIFY2(before.section(QLatin1Char('|'), 2, 2).toInt() > 600, qPrintable(before));
    QCOMPARE(presence(path, other), QStringLiteral("0|0|0|0"));
    QCOMPARE(danglingLinks(path), QStringLiteral("0|0"));

    QRandomGenerator random(7);
    int interrupted = 0;
    for (int round = 0; round < 10; ++round) {
        QProcess helper;
        helper.start(QStringLiteral(RENAME_HELPER_PATH), {path, stallion, other});
        QVERIFY(helper.waitForStarted());
        // The time of one rename, from two that follow each other.
        QElapsedTimer timer;
        qint64 period = 0;
        for (int done = 0; done < 2;) {
            QVERIFY2(helper.waitForReadyRead(60000), helper.readAllStandardError().constData());
            while (helper.canReadLine()) {
                helper.readLine();
                if (++done == 1)
                    timer.start();
            }
        }
        period = timer.nsecsElapsed();
        // The next rename has begun once its journal is there; it is killed at a random moment of it.
        timer.start();
        while (!QFileInfo::exists(journal) && timer.elapsed() < 10000) {
        }
        const qint64 at = timer.nsecsElapsed() + qint64(random.bounded(double(period)));
        while (timer.nsecsElapsed() < at) {
        }
        helper.kill();
        QVERIFY(helper.waitForFinished());
        if (QFileInfo(journal).size() > 0)
            ++interrupted;

        runSql(path, QStringLiteral("SELECT count(*) FROM Pedigree")); // rolls the journal back
        QCOMPARE(danglingLinks(path), QStringLiteral("0|0"));
        const QString old = presence(path, stallion), renamed = presence(path, other);
        QVERIFY2((old == before && renamed == QStringLiteral("0|0|0|0")) ||
                     (renamed == before && old == QStringLiteral("0|0|0|0")),
                 qPrintable(QStringLiteral("round %1: %2 / %3").arg(round).arg(old, renamed)));
    }
    QVERIFY2(interrupted > 0, "no kill came while a rename was open");
}

QTEST_GUILESS_MAIN(RenameKillTest)
#include "tst_renamekill.moc"
