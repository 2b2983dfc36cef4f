// Times the database engine against the same work done with plain SQLite calls, side by side on one file.
//   bench_engine FILE.mdb [--rounds R] [--password P] [--detail]
//
//   a.  open the file, open the Pedigree table, set the Prodogy index, seek one horse, read a field,
//       close; the plain side opens a fresh connection, looks the horse up through its own statement and
//       closes.
//   b.  130 seeks (names drawn from the register with a fixed seed, some of them missing) through one
//       open record set in one read of the file, reading two fields of each, against 130 lookups through
//       one prepared statement in one read transaction.
//   b'. the same with opening the record set and setting its index (plain: preparing and finalizing the
//       statement) counted in.
//
// Every figure is the median of R rounds after one warm-up; ours and the plain side take turns round by
// round. The aim is that ours takes at most twice as long as the plain side; the exit status is 1 when
// a figure misses it.

#include "BenchSupport.h"
#include "database/Database.h"
#include "database/DbError.h"
#include "database/NameKey.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using bench::Clock;

// Keeps the optimiser from dropping the reads.
volatile std::size_t gSink = 0;

int fail(const QString& message) {
    std::fprintf(stderr, "bench_engine: %s\n", qPrintable(message));
    return 1;
}

using bench::median;
using bench::microseconds;
using bench::Random;

// Plain SQLite: a connection that fails loudly.
class Plain {
public:
    explicit Plain(const QByteArray& path) {
        if (sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bench_engine: cannot open %s\n", path.constData());
            std::exit(1);
        }
        db::registerNameKey(db_);
    }
    ~Plain() { sqlite3_close(db_); }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;
    sqlite3* handle() const { return db_; }
    sqlite3_stmt* prepare(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bench_engine: %s: %s\n", sql, sqlite3_errmsg(db_));
            std::exit(1);
        }
        return stmt;
    }

private:
    sqlite3* db_ = nullptr;
};

// The engine's comparison of names, through the file's name index.
const char* const kLookupSql = "SELECT * FROM Pedigree WHERE namekey(prodogy) = namekey(?1)";

QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return chars ? QString::fromUtf8(chars, sqlite3_column_bytes(stmt, column)) : QString();
}

// One plain lookup through a prepared statement: the horse's sire (and dam) as text, like the record set
// gives.
bool plainLookup(sqlite3_stmt* stmt, const QString& name, bool bothParents) {
    const QByteArray key = name.toUtf8();
    sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    if (found) {
        gSink = gSink + std::size_t(columnText(stmt, 1).size());
        if (bothParents)
            gSink = gSink + std::size_t(columnText(stmt, 2).size());
    }
    sqlite3_reset(stmt);
    return found;
}

struct Row {
    QString name;
    double ours = 0;
    double plain = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString path;
    QString password = QStringLiteral("tulip7152");
    int rounds = 21;
    bool detail = false;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--detail")) {
            detail = true;
        } else if (arg == QLatin1String("--rounds") || arg == QLatin1String("--password")) {
            if (args.isEmpty())
                return fail(arg + QStringLiteral(" needs a value"));
            const QString value = args.takeFirst();
            if (arg == QLatin1String("--rounds"))
                rounds = value.toInt();
            else
                password = value;
        } else if (path.isEmpty() && !arg.startsWith(QLatin1String("--"))) {
            path = arg;
        } else {
            return fail(QStringLiteral("unexpected argument ") + arg);
        }
    }
    if (path.isEmpty() || rounds < 1)
        return fail(QStringLiteral("usage: bench_engine FILE.mdb [--rounds R] [--password P] [--detail]"));
    if (!QFileInfo::exists(path))
        return fail(QStringLiteral("no file ") + path);
    const QByteArray nativePath = QFile::encodeName(path);
    const QString connect = QStringLiteral(";pwd=") + password;

    // The names of the register, read once, untimed.
    std::vector<QString> names;
    {
        Plain plain(nativePath);
        sqlite3_stmt* stmt = plain.prepare("SELECT prodogy FROM Pedigree ORDER BY rowid");
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names.push_back(columnText(stmt, 0));
        sqlite3_finalize(stmt);
    }
    if (names.empty())
        return fail(path + QStringLiteral(" has no horses"));
    std::unordered_set<std::string> known;
    for (const QString& name : names)
        known.insert(name.toLower().toStdString());

    // 130 names with a fixed seed: horses and companion records as they come, about one in eight missing.
    std::vector<QString> sample;
    Random random(20240611);
    while (sample.size() < 130) {
        QString name = names[random.below(names.size())];
        if (random.below(8) == 0) {
            name += QStringLiteral(" Qx");
            if (known.count(name.toLower().toStdString()))
                continue;
        }
        sample.push_back(name);
    }

    QString oneHorse = names.front();
    {
        QFile file(path + QStringLiteral(".horse"));
        if (file.open(QIODevice::ReadOnly)) {
            const QString fromFile = QString::fromUtf8(file.readAll()).trimmed();
            if (!fromFile.isEmpty())
                oneHorse = fromFile;
        }
    }

    // ---- The cases. Each returns the time of one pass.
    std::vector<double> stageSums(5, 0.0); // a, ours: open, openTable, setIndex, seek and read, close

    auto oursOpenSeek = [&](bool stages) {
        const auto t0 = Clock::now();
        db::Database database = db::Database::open(path, connect);
        const auto t1 = Clock::now();
        db::Recordset rs = database.openTable(QStringLiteral("Pedigree"));
        const auto t2 = Clock::now();
        rs.setIndex(QStringLiteral("Prodogy"));
        const auto t3 = Clock::now();
        rs.seek(QStringLiteral("="), oneHorse);
        if (!rs.noMatch())
            gSink = gSink + std::size_t(rs.text(QStringLiteral("sire")).size());
        const auto t4 = Clock::now();
        rs.close();
        database.close();
        const auto t5 = Clock::now();
        if (stages) {
            stageSums[0] += microseconds(t1 - t0);
            stageSums[1] += microseconds(t2 - t1);
            stageSums[2] += microseconds(t3 - t2);
            stageSums[3] += microseconds(t4 - t3);
            stageSums[4] += microseconds(t5 - t4);
        }
        return microseconds(t5 - t0);
    };
    auto plainOpenSeek = [&] {
        const auto t0 = Clock::now();
        sqlite3* db = bench::plainConnection(nativePath);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kLookupSql, -1, &stmt, nullptr);
        plainLookup(stmt, oneHorse, false);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return microseconds(Clock::now() - t0);
    };

    db::Database database;
    try {
        database = db::Database::open(path, connect);
    } catch (const db::DbError& e) {
        return fail(e.description());
    }
    db::Recordset openSet = database.openTable(QStringLiteral("Pedigree"));
    openSet.setIndex(QStringLiteral("Prodogy"));
    Plain plain(nativePath);
    sqlite3_stmt* openStmt = plain.prepare(kLookupSql);

    int oursFound = 0, plainFound = 0;
    auto oursSeeks = [&](db::Recordset& rs) {
        database.beginRead();
        int found = 0;
        for (const QString& name : sample) {
            rs.seek(QStringLiteral("="), name);
            if (!rs.noMatch()) {
                ++found;
                gSink = gSink + std::size_t(rs.text(QStringLiteral("sire")).size() +
                                            rs.text(QStringLiteral("dam")).size());
            }
        }
        oursFound = found;
        database.endRead();
    };
    auto plainSeeks = [&](sqlite3_stmt* stmt) {
        bench::plainRun(plain.handle(), "BEGIN");
        int found = 0;
        for (const QString& name : sample)
            found += plainLookup(stmt, name, true) ? 1 : 0;
        plainFound = found;
        bench::plainRun(plain.handle(), "COMMIT");
    };
    auto oursSeeksOnly = [&] {
        const auto t0 = Clock::now();
        oursSeeks(openSet);
        return microseconds(Clock::now() - t0);
    };
    auto plainSeeksOnly = [&] {
        const auto t0 = Clock::now();
        plainSeeks(openStmt);
        return microseconds(Clock::now() - t0);
    };
    auto oursSeeksWithSet = [&] {
        const auto t0 = Clock::now();
        db::Recordset rs = database.openTable(QStringLiteral("Pedigree"));
        rs.setIndex(QStringLiteral("Prodogy"));
        oursSeeks(rs);
        rs.close();
        return microseconds(Clock::now() - t0);
    };
    auto plainSeeksWithStmt = [&] {
        const auto t0 = Clock::now();
        sqlite3_stmt* stmt = plain.prepare(kLookupSql);
        plainSeeks(stmt);
        sqlite3_finalize(stmt);
        return microseconds(Clock::now() - t0);
    };

    // Passes per round: short cases are repeated so that a round lasts long enough to time well.
    constexpr int kOpenPasses = 20;
    constexpr int kSeekPasses = 5;
    auto repeated = [](int passes, const std::function<double()>& pass) {
        double total = 0;
        for (int i = 0; i < passes; ++i)
            total += pass();
        return total / passes;
    };

    std::vector<Row> rows = {{QStringLiteral("a.  open, seek one, read, close")},
                             {QStringLiteral("b.  130 seeks, record set open")},
                             {QStringLiteral("b'. 130 seeks with opening it")}};
    std::vector<std::vector<double>> ours(rows.size()), plainTimes(rows.size());
    try {
        // Warm-up: the password check of this run, the file in the page cache, the statements prepared.
        oursOpenSeek(false);
        plainOpenSeek();
        oursSeeksOnly();
        plainSeeksOnly();
        oursSeeksWithSet();
        plainSeeksWithStmt();
        if (oursFound != plainFound)
            return fail(QStringLiteral("ours found %1 of the 130 names, the plain lookups %2")
                            .arg(oursFound)
                            .arg(plainFound));

        for (int r = 0; r < rounds; ++r) {
            ours[0].push_back(repeated(kOpenPasses, [&] { return oursOpenSeek(detail); }));
            plainTimes[0].push_back(repeated(kOpenPasses, plainOpenSeek));
            ours[1].push_back(repeated(kSeekPasses, oursSeeksOnly));
            plainTimes[1].push_back(repeated(kSeekPasses, plainSeeksOnly));
            ours[2].push_back(repeated(kSeekPasses, oursSeeksWithSet));
            plainTimes[2].push_back(repeated(kSeekPasses, plainSeeksWithStmt));
        }
    } catch (const db::DbError& e) {
        return fail(e.description());
    }
    sqlite3_finalize(openStmt);
    openSet.close();
    database.close();

    std::printf("file %s: %zu rows; %d rounds (median), SQLite %s\n", nativePath.constData(), names.size(),
                rounds, sqlite3_libversion());
    std::printf("one horse: %s; 130 names, %d found\n\n", qPrintable(oneHorse), oursFound);
    if (detail) {
        const double passes = double(rounds) * kOpenPasses;
        std::printf("ours in case a, mean per pass (µs): open %.1f, openTable %.1f, setIndex %.1f, "
                    "seek and read %.1f, close %.1f\n\n",
                    stageSums[0] / passes, stageSums[1] / passes, stageSums[2] / passes,
                    stageSums[3] / passes, stageSums[4] / passes);
    }
    bool missed = false;
    // "µs" is two bytes wide for printf and one column on screen, hence the wider header fields.
    std::printf("%-34s %13s %13s %8s  %-12s %s\n", "case", "ours (µs)", "raw (µs)", "ratio", "aim", "result");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].ours = median(ours[i]);
        rows[i].plain = median(plainTimes[i]);
        const double ratio = rows[i].plain > 0 ? rows[i].ours / rows[i].plain : 0;
        missed = missed || ratio > 2.0;
        std::printf("%-34s %12.1f %12.1f %8.2f  %-12s %s\n", qPrintable(rows[i].name), rows[i].ours,
                    rows[i].plain, ratio, "at most 2x", ratio <= 2.0 ? "PASS" : "OVER");
    }
    return missed ? 1 : 0;
}
