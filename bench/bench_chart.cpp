// Times showing a horse on the chart: the main box assigned, which fills the chart (generations 2 to 7,
// accomplishments and registration numbers) and then the panel and picture, against the same lookups
// done with plain SQLite calls on the same file.
//   bench_chart FILE.mdb HORSE [--rounds R] [--password P]
// The aim: ours takes at most twice as long as the plain lookups.

#include "BenchSupport.h"
#include "chart/ChartFiller.h"
#include "chart/MainWindow.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

volatile std::size_t gSink = 0;

// The names the chart looks up, in the order the fill does: every box's parents, generations 6 and 7,
// the accomplishments and registration numbers of boxes 0 to 13, the main horse and its parents.
QStringList lookupsOf(const chart::ChartCells& c) {
    QStringList names{c.main};
    for (int i = 0; i < 14; ++i)
        names << c.txt[size_t(i)];
    for (int m = 0; m < 16; ++m)
        names << c.txt[size_t(14 + m)];
    for (int n = 0; n < 32; ++n)
        names << c.Text4[size_t(n)];
    for (int k = 0; k < 14; ++k)
        names << c.txt[size_t(k)];
    names << c.main << c.main << c.txt[0] << c.txt[1];
    return names;
}

// Opens, reads the password row as our open does, looks every name up through one statement reading
// the fields the chart reads, closes; then once more for the panel (one lookup, nine fields).
void plain(const QByteArray& path, const QStringList& names) {
    for (int pass = 0; pass < 2; ++pass) {
        sqlite3* db = bench::plainOpen(path);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM Pedigree WHERE prodogy = ?1", -1, &stmt, nullptr);
        const QStringList& these = pass == 0 ? names : QStringList{names.first()};
        for (const QString& name : these) {
            const QByteArray key = name.toUtf8();
            sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int column = 1; column < (pass == 0 ? 3 : 14); ++column) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
                    gSink = gSink + QString::fromUtf8(text ? text : "").size();
                }
            }
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

} // namespace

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
    const QStringList names = lookupsOf(cells);
    int deep = 0;
    for (const QString& name : cells.Text5)
        deep += name != QLatin1String("Unknown") && !name.isEmpty();
    const QByteArray path = QFile::encodeName(file);

    const auto [a, b] = bench::sideBySide(
        rounds, [&] { window.setMainText(horse); }, [&] { plain(path, names); });
    std::printf("\nchart of %s: %d of 64 names known in generation 7; %d rounds (median)\n\n",
                qPrintable(horse), deep, rounds);
    bench::printHeader("µs");
    bench::printRatio("main box set: chart, panel, picture", a, b);
    return 0;
}
