// Times showing a horse on the chart: the main box assigned, which fills the chart (generations 2 to 7,
// accomplishments and registration numbers) and then the panel and picture, against the same lookups
// done with plain SQLite calls on the same file.
//   bench_chart FILE.mdb HORSE [--rounds R] [--password P]
// The aim: ours takes at most twice as long as the plain lookups.

#include "BenchSupport.h"
#include "PlainChart.h"
#include "chart/ChartFiller.h"
#include "chart/MainWindow.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    bench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const bench::Arguments args = bench::parseArguments(
        app.arguments(), 2, 21, "bench_chart FILE.mdb HORSE [--rounds R] [--password P]");
    const QString file = QFileInfo(args.positional.at(0)).absoluteFilePath();
    const QString horse = args.positional.at(1);
    const QString password = args.password;
    const int rounds = args.rounds;

    // The program folder of this run: the register under the program's own file name.
    QTemporaryDir folder;
    QFile::link(file, folder.path() + QStringLiteral("/Bloodlinery.mdb"));
    qputenv("BLOODLINERY_HOME", folder.path().toUtf8());
    qputenv("BLOODLINERY_PASSWORD", password.toUtf8());

    MainWindow window(true);
    window.Form_Load();
    chart::ChartCells cells;
    cells.main = horse;
    chart::fillChart(cells, false);
    const QStringList names = bench::chartLookups(cells);
    int deep = 0;
    for (const QString& name : cells.Text5)
        deep += name != QLatin1String("Unknown") && !name.isEmpty();
    const QByteArray path = QFile::encodeName(file);

    const auto [a, b] = bench::sideBySide(
        rounds, [&] { window.setMainText(horse); }, [&] { bench::plainChart(path, names); });
    std::printf("\nchart of %s: %d of 64 names known in generation 7; %d rounds (median)\n\n",
                qPrintable(horse), deep, rounds);
    bench::printHeader("µs");
    bench::printRatio("main box set: chart, panel, picture", a, b);
    return 0;
}
