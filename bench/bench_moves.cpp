// Times Move to front and its Undo on a large register: the horse's sire moved to the front (the chart
// and panel refilled for it) and the move undone (refilled for the horse again, repeats repainted),
// against the lookups of both charts done with plain SQLite calls on the same file.
//   bench_moves FILE.mdb HORSE [--rounds R] [--password P]
// The aim: ours takes at most twice as long as the plain lookups. Exits with 2 when it misses.

#include "BenchSupport.h"
#include "PlainChart.h"
#include "chart/ChartFiller.h"
#include "chart/MainWindow.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    bench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const bench::Arguments args = bench::parseArguments(
        app.arguments(), 2, 21, "bench_moves FILE.mdb HORSE [--rounds R] [--password P]");
    const QString file = QFileInfo(args.positional.at(0)).absoluteFilePath();
    const QString horse = args.positional.at(1);

    // The program folder of this run: the register under the program's own file name.
    QTemporaryDir folder;
    QFile::link(file, folder.path() + QStringLiteral("/Bloodlinery.mdb"));
    qputenv("BLOODLINERY_HOME", folder.path().toUtf8());
    qputenv("BLOODLINERY_PASSWORD", args.password.toUtf8());

    MainWindow window(true);
    window.Form_Load();
    window.setMainText(horse);
    const QString sire = window.txt[0]->text();
    if (sire.isEmpty() || sire == QLatin1String("Unknown")) {
        std::fprintf(stderr, "bench_moves: %s has no known sire to move to the front\n", qPrintable(horse));
        return 1;
    }
    chart::ChartCells horseCells, sireCells;
    horseCells.main = horse;
    chart::fillChart(horseCells, false);
    sireCells.main = sire;
    chart::fillChart(sireCells, false);
    const QStringList horseNames = bench::chartLookups(horseCells);
    const QStringList sireNames = bench::chartLookups(sireCells);
    const QByteArray path = QFile::encodeName(file);

    const auto [a, b] = bench::sideBySide(
        args.rounds,
        [&] {
            window.moveToFront(sire);
            window.UndoMove();
        },
        [&] {
            bench::plainChart(path, sireNames);
            bench::plainChart(path, horseNames);
        });
    if (window.txtPed->text() != horse || gMoveCount != 0) {
        std::fprintf(stderr, "bench_moves: the undo did not restore %s\n", qPrintable(horse));
        return 1;
    }
    std::printf("\nmove of %s to the front and its undo; %d rounds (median)\n\n", qPrintable(sire),
                args.rounds);
    bench::printHeader("µs");
    return bench::printRatio("move and undo: both refills", a, b) ? 0 : 2;
}
