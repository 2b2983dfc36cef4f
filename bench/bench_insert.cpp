// Times Insert on a large register: the sire list laid over box 0 and opened by a click (whose handler
// reads the distinct sires again), and the pick of a popular stallion's row (the main horse's record
// written, the chart refilled, the list's rows read again and the repeats repainted); the scrolling down
// to that row, untimed, reads the rows before it as the user's would. Rounds alternate between the
// register's two most popular stallions, so that every pick changes the chart.
//   BLOODLINERY_HOME=FOLDER bench_insert [--rounds R]
// FOLDER holds the register as Bloodlinery.mdb (bench/run.sh copies it there); the picks write into it.
// Runs offscreen when no display is set. The aim: each under 100 ms, so that none pauses visibly.
// Exits non-zero when a figure misses it.

#include "BenchWindow.h"
#include "chart/MainWindow.h"
#include "platform/DataBoundList.h"
#include "platform/RealServices.h"
#include "shared/Globals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The stallions with the most foals, most first (read plainly, untimed).
QStringList popularStallions(const QString& file, int count) {
    sqlite3* db = bench::plainOpen(file.toUtf8());
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT sire FROM Pedigree WHERE prodogy < 'zzzzz' AND sire <> 'Unknown' AND sire > '' "
        "GROUP BY sire ORDER BY COUNT(*) DESC LIMIT ?1",
        -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, count);
    QStringList names;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return names;
}

} // namespace

int main(int argc, char** argv) {
    bench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const char* const usage = "BLOODLINERY_HOME=FOLDER bench_insert [--rounds R]";
    const int rounds = bench::parseArguments(app.arguments(), 0, 11, usage).rounds;
    const QString file = bench::homeRegister(usage);
    // The copies that bench/run.sh makes just before hold pages not yet on disk, and the file system
    // flushes them with the first write's sync, which would be timed; a register in use on a quiet
    // machine waits on none.
    ::sync();
    RealServices services;
    setServices(&services);
    gActivated = QStringLiteral("Yes"); // no welcome window

    MainWindow w(true);
    bench::showLoaded(w, "bench_insert");
    const QString mainHorse = w.txtPed->text();
    QStringList stallions = popularStallions(file, 3);
    stallions.removeAll(mainHorse); // no horse can be its own sire
    if (stallions.size() < 2) {
        std::fprintf(stderr, "bench_insert: the register has too few stallions\n");
        return 1;
    }

    DataBoundList* list = w.dbcboInsertSire;
    std::vector<double> open, pick;
    double firstOpen = 0, firstPick = 0;
    for (int round = 0; round <= rounds; ++round) {
        const QString& name = stallions.at(round % 2);
        // What the ancestor-box click's Insert leaves: the list over box 0, the main horse's sire.
        list->move(w.txt[0]->pos());
        list->show();
        list->raise();
        gInsertIndex = 0;

        auto start = bench::Clock::now();
        bench::press(list, QEvent::MouseButtonPress);
        QCoreApplication::processEvents();
        const double opened = bench::milliseconds(bench::Clock::now() - start);
        if (!list->view()->isVisible()) {
            std::fprintf(stderr, "bench_insert: the click did not open the list\n");
            return 1;
        }
        bench::press(list, QEvent::MouseButtonRelease);
        // The user scrolls down to the stallion.
        QAbstractItemModel* rows = list->model();
        int row = -1;
        for (int looked = 0;;) {
            for (; row < 0 && looked < rows->rowCount(); ++looked) {
                if (rows->index(looked, 0).data().toString() == name)
                    row = looked;
            }
            if (row >= 0 || !rows->canFetchMore(QModelIndex()))
                break;
            rows->fetchMore(QModelIndex());
        }
        list->hidePopup();
        QCoreApplication::processEvents();
        if (row < 0) {
            std::fprintf(stderr, "bench_insert: %s is not in the sire list\n", qPrintable(name));
            return 1;
        }

        start = bench::Clock::now();
        emit list->activated(row);
        QCoreApplication::processEvents();
        const double picked = bench::milliseconds(bench::Clock::now() - start);
        if (w.txt[0]->text() != name || list->isVisible()) {
            std::fprintf(stderr, "bench_insert: the pick did not make %s the sire\n", qPrintable(name));
            return 1;
        }

        if (round == 0) { // the first round after the load warms up
            firstOpen = opened;
            firstPick = picked;
        } else {
            open.push_back(opened);
            pick.push_back(picked);
        }
    }
    std::printf("\nInsert of %s and %s as the sire of %s; %d rounds (median)\n\n",
                qPrintable(stallions.at(0)), qPrintable(stallions.at(1)), qPrintable(mainHorse), rounds);
    bench::printHeader("ms");
    bench::printLimit("click: sire list open, first", firstOpen, 100);
    bench::printLimit("click: sire list open", bench::median(open), 100);
    bench::printLimit("pick: write and refill, first", firstPick, 100);
    bench::printLimit("pick: write and refill", bench::median(pick), 100);
    return bench::exitStatus();
}
