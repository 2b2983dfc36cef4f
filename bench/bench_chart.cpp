// Times showing a horse on the chart: the main box assigned, which fills the chart (generations 2 to 7,
// accomplishments and registration numbers) and then the panel and picture, against the same lookups
// done with plain SQLite calls on the same file.
//   bench_chart FILE.mdb HORSE [--rounds R] [--password P]
// The aim: ours takes at most twice as long as the plain lookups.

#include "chart/ChartFiller.h"
#include "chart/MainWindow.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
volatile std::size_t gSink = 0;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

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
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* security = nullptr;
        sqlite3_prepare_v2(db, "SELECT salt, iterations, verifier FROM Security", -1, &security, nullptr);
        sqlite3_step(security);
        sqlite3_finalize(security);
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
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int rounds = 21;
    QString password = QStringLiteral("tulip7152");
    QStringList positional;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--rounds") && !args.isEmpty())
            rounds = std::max(1, args.takeFirst().toInt());
        else if (arg == QLatin1String("--password") && !args.isEmpty())
            password = args.takeFirst();
        else
            positional << arg;
    }
    if (positional.size() != 2 || !QFileInfo::exists(positional.at(0))) {
        std::fprintf(stderr, "usage: bench_chart FILE.mdb HORSE [--rounds R] [--password P]\n");
        return 1;
    }
    const QString file = QFileInfo(positional.at(0)).absoluteFilePath();
    const QString horse = positional.at(1);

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

    std::vector<double> ours, raw;
    for (int round = 0; round <= rounds; ++round) {
        auto start = Clock::now();
        window.setMainText(horse);
        const double o = microseconds(Clock::now() - start);
        start = Clock::now();
        plain(path, names);
        const double p = microseconds(Clock::now() - start);
        if (round > 0) {
            ours.push_back(o);
            raw.push_back(p);
        }
    }
    const double a = median(ours), b = median(raw);
    std::printf("\nchart of %s: %d of 64 names known in generation 7; %d rounds (median)\n\n", qPrintable(horse),
                deep, rounds);
    std::printf("%-40s %12s %12s %8s  %-11s %s\n", "case", "ours (µs)", "raw (µs)", "ratio", "aim", "result");
    std::printf("%-40s %12.1f %12.1f %8.2f  %-11s %s\n", "main box set: chart, panel, picture", a, b, a / b,
                "at most 2x", a / b <= 2.0 ? "PASS" : "OVER");
    return 0;
}
