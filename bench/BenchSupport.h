#pragma once

// What the benchmarks share: their command line, medians, timing units and a seeded random source.

#include "database/NameKey.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}
inline double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// splitmix64: small, fast and the same on every platform and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= value < n
    std::size_t below(std::size_t n) { return std::size_t(next() % n); }

private:
    std::uint64_t state_;
};

// The common command line: positional arguments, --rounds R, --password P and bare --flags.
struct Arguments {
    QStringList positional;
    QStringList flags;
    int rounds;
    QString password = QStringLiteral("tulip7152");
};

// Parses argv; prints the usage and exits when it does not fit `positionals` arguments.
inline Arguments parseArguments(const QStringList& argv, int positionals, int defaultRounds,
                                const char* usage) {
    Arguments a;
    a.rounds = defaultRounds;
    QStringList args = argv.mid(1);
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if ((arg == QLatin1String("--rounds") || arg == QLatin1String("--password")) && !args.isEmpty()) {
            const QString value = args.takeFirst();
            if (arg == QLatin1String("--rounds"))
                a.rounds = value.toInt();
            else
                a.password = value;
        } else if (arg.startsWith(QLatin1String("--"))) {
            a.flags << arg;
        } else {
            a.positional << arg;
        }
    }
    if (a.positional.size() != positionals || a.rounds < 1) {
        std::fprintf(stderr, "usage: %s\n", usage);
        std::exit(1);
    }
    return a;
}

// Window benchmarks run offscreen where there is no display, without the offscreen platform's notes on
// what it cannot do (raise a window, grab the keyboard), which are no news here.
inline void offscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    });
}

// Runs ours and the plain side by turns, one warm-up round then `rounds` timed ones; returns the
// medians in microseconds, each divided by `per` (the work items of one round).
template <typename Ours, typename Plain>
std::pair<double, double> sideBySide(int rounds, Ours&& ours, Plain&& plain, int per = 1) {
    std::vector<double> a, b;
    for (int round = 0; round <= rounds; ++round) {
        auto start = Clock::now();
        ours();
        const double o = microseconds(Clock::now() - start) / per;
        start = Clock::now();
        plain();
        const double p = microseconds(Clock::now() - start) / per;
        if (round > 0) {
            a.push_back(o);
            b.push_back(p);
        }
    }
    return {median(a), median(b)};
}

// A fresh connection, as the program opens one for each operation: the file opened and the name key
// registered, nothing read. Exits when the file cannot be opened.
inline sqlite3* plainConnection(const QByteArray& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", path.constData());
        std::exit(1);
    }
    db::registerNameKey(db); // the file's name index is built on it
    return db;
}

// Runs a statement without rows ("BEGIN", "COMMIT"); exits when it fails.
inline void plainRun(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// A fresh connection that also reads the file's password row, as our open does once it has checked the
// password in this run (no key derivation).
inline sqlite3* plainOpen(const QByteArray& path) {
    sqlite3* db = plainConnection(path);
    sqlite3_stmt* security = nullptr;
    sqlite3_prepare_v2(db, "SELECT salt, iterations, verifier FROM Security", -1, &security, nullptr);
    if (sqlite3_step(security) == SQLITE_ROW) {
        const QByteArray salt(static_cast<const char*>(sqlite3_column_blob(security, 0)),
                              sqlite3_column_bytes(security, 0));
        const QByteArray hash(static_cast<const char*>(sqlite3_column_blob(security, 2)),
                              sqlite3_column_bytes(security, 2));
        if (salt.isEmpty() || hash.isEmpty() || sqlite3_column_int(security, 1) <= 0)
            std::fprintf(stderr, "no password verifier in %s\n", path.constData());
    }
    sqlite3_finalize(security);
    return db;
}

// How many figures of this run missed their aim; the benchmark's exit status says whether any did.
inline int& misses() {
    static int count = 0;
    return count;
}
inline int exitStatus() {
    return misses() > 0 ? 1 : 0;
}

// One row of a result table: the case, our figure, the plain figure (or < 0 for none) and the aim; it
// ends with whether the figure met the aim.
inline void printHeader(const char* unit) {
    std::printf("%-40s %12s %12s %8s  %-13s %s\n", "case", unit, "plain", "ratio", "aim", "result");
}
// Each returns whether the figure met its aim.
inline bool printRatio(const char* name, double ours, double plain, double most = 2.0) {
    const double ratio = ours / plain;
    const bool met = ratio <= most;
    misses() += met ? 0 : 1;
    char aim[32];
    std::snprintf(aim, sizeof aim, "at most %gx", most);
    std::printf("%-40s %12.1f %12.1f %8.2f  %-13s %s\n", name, ours, plain, ratio, aim,
                met ? "PASS" : "OVER");
    return met;
}
inline bool printLimit(const char* name, double ours, double limit) {
    const bool met = ours < limit;
    misses() += met ? 0 : 1;
    std::printf("%-40s %12.1f %12s %8s  under %.0f ms  %s\n", name, ours, "-", "-", limit,
                met ? "PASS" : "OVER");
    return met;
}

// The plain side of a list: the names read into memory through one statement on one connection.
inline QStringList plainNames(sqlite3* db, const char* sql) {
    QStringList names;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        names.append(QString::fromUtf8(text ? text : "", sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return names;
}

// The horse list's names as the plain side reads them: in name order, companion records left out; the
// lists read the first 200 of them (a page) when they are refreshed.
inline const char* const kPlainHorseList = "SELECT prodogy FROM Pedigree WHERE namekey(prodogy) NOT GLOB "
                                           "'zzzzz*' ORDER BY namekey(prodogy) LIMIT 200";

} // namespace bench
