// Times the horse list on a large register: filling it from its data source (the record source run
// again, its first page read) and opening its drop-down, as Select A Horse does; and filling the sire
// picker's list.
//   bench_list FILE.mdb [--rounds R] [--password P]
// Runs offscreen when no display is set. The aims: each under 100 ms, so that neither pauses visibly;
// the fill at most twice as long as reading the same names into memory with plain SQLite calls (one
// connection, one statement).

#include "BenchSupport.h"
#include "database/Records.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    bench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const bench::Arguments args =
        bench::parseArguments(app.arguments(), 1, 11, "bench_list FILE.mdb [--rounds R] [--password P]");
    const QString file = args.positional.first();
    const QString password = args.password;
    const int rounds = args.rounds;

    DataSource datAuto;
    datAuto.DatabaseName = file;
    datAuto.Connect = QStringLiteral(";pwd=") + password;
    datAuto.RecordSource = QStringLiteral("SELECT * FROM Pedigree WHERE %1 ORDER BY namekey(prodogy)")
                               .arg(records::kHorseRecordsOnly);
    const QByteArray path = QFile::encodeName(file);
    DataBoundList list;
    list.setDataSource(&datAuto, QStringLiteral("prodogy"));
    list.resize(184, 21);
    list.show();
    list.setText(QStringLiteral("Select A Horse"));

    std::vector<double> fill, open, plain;
    QStringList plainHead;
    for (int round = 0; round <= rounds; ++round) {
        auto start = bench::Clock::now();
        sqlite3* db = bench::plainOpen(path);
        const QStringList names = bench::plainNames(db, bench::kPlainHorseList);
        sqlite3_close(db);
        const double read = bench::milliseconds(bench::Clock::now() - start);
        plainHead = names;
        start = bench::Clock::now();
        datAuto.Refresh();
        QCoreApplication::processEvents();
        const double filled = bench::milliseconds(bench::Clock::now() - start);
        start = bench::Clock::now();
        list.showPopup();
        QCoreApplication::processEvents();
        const double opened = bench::milliseconds(bench::Clock::now() - start);
        list.hidePopup();
        QCoreApplication::processEvents();
        if (round > 0) { // the first round warms up
            fill.push_back(filled);
            open.push_back(opened);
            plain.push_back(read);
        }
    }
    // The sire picker's list: every horse named as a sire, once, in name order.
    const QString sires = records::parentListSource(true);
    // The plain side reads the same names the least costly way a register of one spelling per name allows.
    const char* const plainSires = "SELECT sire FROM Pedigree WHERE sire > '' AND sire <> 'Unknown' "
                                   "GROUP BY namekey(sire) ORDER BY namekey(sire) LIMIT 200";
    DataSource datSire;
    datSire.DatabaseName = file;
    datSire.Connect = datAuto.Connect;
    datSire.RecordSource = sires;
    DataBoundList sireList;
    sireList.setDataSource(&datSire, QStringLiteral("sire"));
    std::vector<double> sireFill, sirePlain;
    QStringList sireHead;
    for (int round = 0; round <= rounds; ++round) {
        auto start = bench::Clock::now();
        sqlite3* db = bench::plainOpen(path);
        sireHead = bench::plainNames(db, plainSires);
        sqlite3_close(db);
        const double read = bench::milliseconds(bench::Clock::now() - start);
        start = bench::Clock::now();
        datSire.Refresh();
        QCoreApplication::processEvents();
        const double filled = bench::milliseconds(bench::Clock::now() - start);
        if (round > 0) {
            sireFill.push_back(filled);
            sirePlain.push_back(read);
        }
    }
    if (plainHead != datAuto.values(QStringLiteral("prodogy")) ||
        sireHead != datSire.values(QStringLiteral("sire"))) {
        std::fprintf(stderr, "bench_list: the lists' first rows differ from the plain reads\n");
        return 1;
    }
    std::printf("\nhorse list and sire list, first %lld names read; %d rounds (median)\n\n",
                static_cast<long long>(plainHead.size()), rounds);
    bench::printHeader("ms");
    bench::printRatio("sire list: against the names read plainly", bench::median(sireFill),
                      bench::median(sirePlain));
    bench::printLimit("sire list: data source refreshed", bench::median(sireFill), 100);
    bench::printRatio("fill: against the names read plainly", bench::median(fill), bench::median(plain));
    bench::printLimit("fill: data source refreshed", bench::median(fill), 100);
    bench::printLimit("open: drop-down shown", bench::median(open), 100);
    return bench::exitStatus();
}
