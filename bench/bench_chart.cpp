// Times showing a horse on the chart as the main box's assignment does it: the chart filled
// (generations 2 to 7, accomplishments and registration numbers), then the panel and picture; against
// the least plain SQLite work that gives the same cells: a fresh connection, one read transaction, one
// prepared statement, each name looked up once, the main horse's row giving the panel, and the same
// picture read. A second figure sets it against the same lookups each taking the file's lock for itself
// on a connection that reads the password row. The repaint of the shown window is a figure of its own.
//   bench_chart FILE.mdb HORSE [--rounds R] [--password P]
// The aims: showing takes at most 1.5 times as long as the plain work in one read (twice as long as the
// lookups with a lock each); the repaint stays under 100 ms.

#include "BenchSupport.h"
#include "PlainChart.h"
#include "chart/MainWindow.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

volatile std::size_t gSink = 0;

} // namespace

int main(int argc, char** argv) {
    bench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const bench::Arguments args = bench::parseArguments(
        app.arguments(), 2, 21, "bench_chart FILE.mdb HORSE [--rounds R] [--password P]");
    const QString file = QFileInfo(args.positional.at(0)).absoluteFilePath();
    const QString horse = args.positional.at(1);
    const int rounds = args.rounds;

    // The program folder of this run: the register under the program's own file name.
    QTemporaryDir folder;
    QFile::link(file, folder.path() + QStringLiteral("/Bloodlinery.mdb"));
    qputenv("BLOODLINERY_HOME", folder.path().toUtf8());
    qputenv("BLOODLINERY_PASSWORD", args.password.toUtf8());
    gActivated = QStringLiteral("Yes"); // no welcome window

    MainWindow window(true);
    window.show();
    QCoreApplication::processEvents();
    window.setMainText(horse);
    QCoreApplication::processEvents();
    const QByteArray path = QFile::encodeName(file);

    // The plain side gives what the window shows.
    bench::PlainChart cells;
    bench::plainChart(path, horse, cells, true);
    int deep = 0;
    bool same = cells.panel[0] == window.lblInfo[0]->text();
    for (size_t i = 0; i < 30; ++i)
        same = same && cells.txt[i] == window.txt[i]->text();
    for (int n = 0; n < 64; ++n) {
        same = same && cells.gen7[size_t(n)] == window.Text5(n).text();
        deep += cells.gen7[size_t(n)] != QLatin1String("Unknown");
    }
    if (!same) {
        std::fprintf(stderr, "bench_chart: the plain side's cells differ from the window's\n");
        return 1;
    }

    const auto [a, b] = bench::sideBySide(
        rounds, [&] { window.setMainText(horse); },
        [&] {
            bench::PlainChart c;
            bench::plainChart(path, horse, c, true);
        });
    const auto [a2, b2] = bench::sideBySide(
        rounds, [&] { window.setMainText(horse); },
        [&] {
            bench::PlainChart c;
            bench::plainChart(path, horse, c, false);
        });
    std::vector<double> paints;
    for (int round = 0; round <= rounds; ++round) {
        // Painted whole into an image, as a repaint of the exposed window paints it, also where the
        // platform exposes no window.
        const auto start = bench::Clock::now();
        const QPixmap painting = window.grab();
        const double painted = bench::milliseconds(bench::Clock::now() - start);
        gSink = gSink + std::size_t(painting.width());
        if (round > 0)
            paints.push_back(painted);
    }
    std::printf("\nchart of %s: %d of 64 names known in generation 7; %d rounds (median)\n\n",
                qPrintable(horse), deep, rounds);
    bench::printHeader("µs");
    bench::printRatio("main box set: chart, panel, picture", a, b, 1.5);
    bench::printRatio("the same against a lock per lookup", a2, b2);
    bench::printHeader("ms");
    bench::printLimit("repaint of the shown window", bench::median(paints), 100);
    return bench::exitStatus();
}
