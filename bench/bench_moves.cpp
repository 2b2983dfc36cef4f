// Times Move to front and its Undo on a large register: the horse's sire moved to the front (the chart
// and panel refilled for it) and the move undone (refilled for the horse again, repeats repainted),
// against the least plain work that shows the same two charts: for each, one open, and each name of the
// chart looked up once through a prepared statement (the main horse's row giving the panel too).
//   bench_moves FILE.mdb HORSE [--rounds R] [--password P]
// The aim: ours takes at most twice as long as the plain lookups. Exits with 2 when it misses.

#include "BenchSupport.h"
#include "chart/ChartFiller.h"
#include "chart/MainWindow.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

volatile std::size_t gSink = 0;

// The distinct names whose rows a chart needs: the main horse, the 30 boxes and generation 6, whose
// parents fill generation 7. "Unknown" and "" need no row.
QStringList chartNames(const chart::ChartCells& c) {
    QStringList names;
    QSet<QString> seen;
    auto add = [&](const QString& name) {
        if (!name.isEmpty() && name != QLatin1String("Unknown") && !seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    };
    add(c.main);
    for (const QString& name : c.txt)
        add(name);
    for (const QString& name : c.Text4)
        add(name);
    return names;
}

void read(sqlite3_stmt* stmt, const QString& name, int columns) {
    const QByteArray key = name.toUtf8();
    sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            gSink = gSink + QString::fromUtf8(text ? text : "").size();
        }
    }
    sqlite3_reset(stmt);
}

// One chart shown: the main horse's row whole, every other name's parents, accomplishments and
// registration number.
void plainShow(const QByteArray& path, const QStringList& names) {
    sqlite3* db = bench::plainOpen(path);
    sqlite3_stmt* main = nullptr;
    sqlite3_stmt* ancestor = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Pedigree WHERE prodogy = ?1", -1, &main, nullptr);
    sqlite3_prepare_v2(db, "SELECT sire, dam, awards, reg FROM Pedigree WHERE prodogy = ?1", -1, &ancestor,
                       nullptr);
    read(main, names.first(), 15);
    for (qsizetype i = 1; i < names.size(); ++i)
        read(ancestor, names[i], 4);
    sqlite3_finalize(main);
    sqlite3_finalize(ancestor);
    sqlite3_close(db);
}

} // namespace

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
    const QStringList horseNames = chartNames(horseCells);
    const QStringList sireNames = chartNames(sireCells);
    const QByteArray path = QFile::encodeName(file);

    const auto [a, b] = bench::sideBySide(
        args.rounds,
        [&] {
            window.moveToFront(sire);
            window.UndoMove();
        },
        [&] {
            plainShow(path, sireNames);
            plainShow(path, horseNames);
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
