// Times showing a horse on the chart as the main box's assignment does it: the chart filled
// (generations 2 to 7, accomplishments and registration numbers), then the panel and picture; against
// the least plain SQLite work that gives the same cells: one connection, one prepared statement, each
// name looked up once, the main horse's row giving the panel, and the same picture read. The repaint
// of the shown window is a figure of its own.
//   bench_chart FILE.mdb HORSE [--rounds R] [--password P]
// The aims: showing takes at most twice as long as the plain work; the repaint stays under 100 ms.

#include "BenchSupport.h"
#include "chart/MainWindow.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>

namespace {

volatile std::size_t gSink = 0;

// What the chart and panel read of a horse, in the order of the plain statement's columns.
const char* const kLookup = "SELECT sire, dam, awards, reg, Owner, breed, Color, markings, birthdate, Sex, "
                            "Height, nickname, Picture FROM Pedigree WHERE namekey(prodogy) = namekey(?1)";
constexpr int kColumns = 13;

using Row = std::array<QString, kColumns>; // no value reads as "Unknown", as the chart shows it

struct Cells {
    std::array<QString, 30> txt;
    std::array<QString, 32> gen6;
    std::array<QString, 64> gen7;
    std::array<QString, 15> awards;
    std::array<QString, 15> regs;
    std::array<QString, 3> parentsRegs;
    std::array<QString, 8> panel;
    QImage picture;
};

// The chart of a horse whose record exists, each name sought once.
void plain(const QByteArray& path, const QString& main, Cells& c) {
    sqlite3* db = bench::plainOpen(path);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kLookup, -1, &stmt, nullptr);
    std::unordered_map<QString, std::optional<Row>> seen; // node-based: a row found stays put
    const QString unknown = QStringLiteral("Unknown");
    // Every name's parents, accomplishments and registration number; the panel's fields of the main
    // horse alone.
    bool panel = true;
    auto find = [&](const QString& name) -> const Row* {
        if (name.isEmpty() || name == unknown)
            return nullptr;
        auto it = seen.find(name);
        if (it == seen.end()) {
            const QByteArray key = name.toUtf8();
            sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            std::optional<Row> row;
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                row.emplace();
                for (int i = 0; i < (panel ? kColumns : 4); ++i) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                    (*row)[size_t(i)] =
                        text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, i)) : unknown;
                }
            }
            sqlite3_reset(stmt);
            it = seen.emplace(name, row).first;
        }
        return it->second ? &*it->second : nullptr;
    };
    auto parents = [&](const QString& name, QString& sire, QString& dam) {
        const Row* row = find(name);
        sire = row ? row->at(0) : unknown;
        dam = row ? row->at(1) : unknown;
    };
    const Row* horse = find(main);
    panel = false;
    parents(main, c.txt[0], c.txt[1]);
    for (int i = 1; i < 15; ++i)
        parents(c.txt[size_t(i - 1)], c.txt[size_t(2 * i)], c.txt[size_t(2 * i + 1)]);
    for (int m = 0; m < 16; ++m)
        parents(c.txt[size_t(14 + m)], c.gen6[size_t(2 * m)], c.gen6[size_t(2 * m + 1)]);
    for (int n = 0; n < 32; ++n)
        parents(c.gen6[size_t(n)], c.gen7[size_t(2 * n)], c.gen7[size_t(2 * n + 1)]);
    for (int k = 0; k < 14; ++k) {
        const Row* row = find(c.txt[size_t(k)]);
        c.awards[size_t(k + 1)] = row ? row->at(2) : unknown;
        c.regs[size_t(k + 1)] = row ? row->at(3) : unknown;
    }
    if (horse) {
        c.awards[0] = horse->at(2);
        c.parentsRegs[2] = horse->at(3);
        for (int p = 0; p < 2; ++p) {
            const Row* parent = find(c.txt[size_t(p)]);
            c.parentsRegs[size_t(p)] = parent ? parent->at(3) : unknown;
        }
        for (int i = 0; i < 8; ++i)
            c.panel[size_t(i)] = horse->at(size_t(4 + i));
        c.picture = QImageReader(horse->at(12)).read();
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    gSink = gSink + std::size_t(seen.size());
}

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
    Cells cells;
    plain(path, horse, cells);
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
            Cells c;
            plain(path, horse, c);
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
    bench::printRatio("main box set: chart, panel, picture", a, b);
    bench::printHeader("ms");
    bench::printLimit("repaint of the shown window", bench::median(paints), 100);
    return bench::exitStatus();
}
