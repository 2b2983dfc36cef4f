// Times the awards pop-up's lookup of one name, as every mouse move over a named box makes it: the open,
// seek and close of chart::awardsOf, which the mouse-move handlers call, against the least plain SQLite
// work that gives the same text on the same file: a fresh connection, one prepared statement, the name
// looked up, its accomplishments read, closed.
//   bench_hover FILE.mdb HORSE [--rounds R] [--password P]
// Each round times a burst of lookups on each side, taking turns; the figures are the medians per lookup
// of R rounds after one warm-up. The aim: ours takes at most 1.5 times as long as the plain side.

#include "BenchSupport.h"
#include "chart/HoverRules.h"
#include "database/DbError.h"
#include "shared/Globals.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

volatile std::size_t gSink = 0;
constexpr int kBurst = 200; // lookups per round and side: a mouse crossing the chart for a while

void plainLookup(const QByteArray& path, const QByteArray& name) {
    sqlite3* db = bench::plainConnection(path);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT awards FROM Pedigree WHERE namekey(prodogy) = namekey(?1)", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_STATIC);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        gSink = gSink + QString::fromUtf8(text ? text : "Unknown").size();
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bench::Arguments args = bench::parseArguments(
        app.arguments(), 2, 21, "bench_hover FILE.mdb HORSE [--rounds R] [--password P]");
    const QStringList& positional = args.positional;
    const QString& password = args.password;
    const int rounds = args.rounds;
    const QString horse = positional.at(1);
    qputenv("BLOODLINERY_PASSWORD", password.toUtf8());
    gDatabasePath = QFileInfo(positional.at(0)).absoluteFilePath();

    std::optional<QString> awards;
    try {
        awards = chart::awardsOf(horse); // also the run's one password check
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "bench_hover: %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    if (!awards) {
        std::fprintf(stderr, "bench_hover: no horse %s\n", qPrintable(horse));
        return 1;
    }
    const QByteArray path = QFile::encodeName(gDatabasePath);
    const QByteArray name = horse.toUtf8();

    const auto [a, b] = bench::sideBySide(
        rounds,
        [&] {
            for (int i = 0; i < kBurst; ++i)
                gSink = gSink + chart::awardsOf(horse)->size();
        },
        [&] {
            for (int i = 0; i < kBurst; ++i)
                plainLookup(path, name);
        },
        kBurst);
    std::printf("\nawards pop-up of %s: %d rounds of %d lookups (median per lookup)\n\n", qPrintable(horse),
                rounds, kBurst);
    bench::printHeader("µs");
    bench::printRatio("hover: open, seek, read awards, close", a, b, 1.5);
    return bench::exitStatus();
}
