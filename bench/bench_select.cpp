// Times Select A Horse on a large register: from the command to the horse list opened by a click on
// it (whose handler reads the rows again), and the refresh of the list that a pick's click runs.
//   BLOODLINERY_HOME=FOLDER bench_select [--rounds R]
// FOLDER holds the register as Bloodlinery.mdb (bench/run.sh copies it there). Runs offscreen when no
// display is set. The aims: each under 100 ms, so that neither pauses visibly; the data source's refresh
// (the list's first page read) at most twice as long as reading the same names into memory with plain
// SQLite calls (one connection, one statement).

#include "BenchWindow.h"
#include "chart/MainWindow.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "platform/RealServices.h"
#include "shared/Globals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <cstdio>

int main(int argc, char** argv) {
    bench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const char* const usage = "BLOODLINERY_HOME=FOLDER bench_select [--rounds R]";
    const int rounds = bench::parseArguments(app.arguments(), 0, 11, usage).rounds;
    const QString file = bench::homeRegister(usage);
    RealServices services;
    setServices(&services);
    gActivated = QStringLiteral("Yes"); // no welcome window

    MainWindow w(true);
    bench::showLoaded(w, "bench_select");

    const QByteArray path = QFile::encodeName(file);
    double first = 0;
    std::vector<double> command, click, reading, plain;
    for (int round = 0; round <= rounds; ++round) {
        auto start = bench::Clock::now();
        w.mnuPedigree_Click();
        // The user's click on the list, which opens it.
        bench::press(w.DBCombo1, QEvent::MouseButtonPress);
        QCoreApplication::processEvents();
        const double shown = bench::milliseconds(bench::Clock::now() - start);
        if (!w.DBCombo1->view()->isVisible()) {
            std::fprintf(stderr, "bench_select: the click did not open the list\n");
            return 1;
        }
        bench::press(w.DBCombo1, QEvent::MouseButtonRelease);
        w.DBCombo1->hidePopup();
        QCoreApplication::processEvents();

        start = bench::Clock::now();
        w.DBCombo1_Click(DataBoundList::ListArea);
        QCoreApplication::processEvents();
        const double refreshed = bench::milliseconds(bench::Clock::now() - start);
        // The part of it that reads the rows, beside the same rows read plainly; the rest repaints the
        // chart's highlight.
        start = bench::Clock::now();
        w.datAuto->Refresh();
        const double rowsRead = bench::milliseconds(bench::Clock::now() - start);

        start = bench::Clock::now();
        sqlite3* db = bench::plainOpen(path);
        const QStringList names = bench::plainNames(db, bench::kPlainHorseList);
        sqlite3_close(db);
        const double read = bench::milliseconds(bench::Clock::now() - start);
        if (names != w.datAuto->values(QStringLiteral("prodogy"))) {
            std::fprintf(stderr, "bench_select: the list's first names differ from the plain read\n");
            return 1;
        }

        if (round == 0) { // the first round after the load warms up
            first = shown;
        } else {
            command.push_back(shown);
            click.push_back(refreshed);
            reading.push_back(rowsRead);
            plain.push_back(read);
        }
    }
    std::printf("\nSelect A Horse on %s; %d rounds (median)\n\n", qPrintable(QFileInfo(file).fileName()),
                rounds);
    bench::printHeader("ms");
    bench::printLimit("command and click: list open, first", first, 100);
    bench::printLimit("command and click: list open", bench::median(command), 100);
    bench::printLimit("pick's click: horse list refreshed", bench::median(click), 100);
    bench::printRatio("pick's click: rows read, against plainly", bench::median(reading),
                      bench::median(plain));
    return bench::exitStatus();
}
