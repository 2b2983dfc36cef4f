#pragma once

// The least plain SQLite work that gives a horse's chart as the program shows it: each name looked up once
// through one prepared statement (generations 2 to 7, accomplishments, registration numbers), the main
// horse's row giving the panel, and its picture read.

#include "BenchSupport.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <array>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>

namespace bench {

// What the chart and panel read of a horse, in the order of the plain statement's columns.
inline const char* const kChartLookup =
    "SELECT sire, dam, awards, reg, Owner, breed, Color, markings, birthdate, Sex, "
    "Height, nickname, Picture FROM Pedigree WHERE namekey(prodogy) = namekey(?1)";
inline constexpr int kChartColumns = 13;

using ChartRow = std::array<QString, kChartColumns>; // no value reads as "Unknown", as the chart shows it

struct PlainChart {
    std::array<QString, 30> txt;
    std::array<QString, 32> gen6;
    std::array<QString, 64> gen7;
    std::array<QString, 15> awards;
    std::array<QString, 15> regs;
    std::array<QString, 3> parentsRegs;
    std::array<QString, 8> panel;
    QImage picture;
};

// The chart of a horse whose record exists, each name sought once; in one read of the file, or with the
// lookups each taking the file's lock on a connection that reads the password row.
inline void plainChart(const QByteArray& path, const QString& main, PlainChart& c, bool oneRead) {
    sqlite3* db = oneRead ? bench::plainConnection(path) : bench::plainOpen(path);
    if (oneRead)
        bench::plainRun(db, "BEGIN");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kChartLookup, -1, &stmt, nullptr);
    std::unordered_map<QString, std::optional<ChartRow>> seen; // node-based: a row found stays put
    const QString unknown = QStringLiteral("Unknown");
    // Every name's parents, accomplishments and registration number; the panel's fields of the main
    // horse alone.
    bool panel = true;
    auto find = [&](const QString& name) -> const ChartRow* {
        if (name.isEmpty() || name == unknown)
            return nullptr;
        auto it = seen.find(name);
        if (it == seen.end()) {
            const QByteArray key = name.toUtf8();
            sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            std::optional<ChartRow> row;
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                row.emplace();
                for (int i = 0; i < (panel ? kChartColumns : 4); ++i) {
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
        const ChartRow* row = find(name);
        sire = row ? row->at(0) : unknown;
        dam = row ? row->at(1) : unknown;
    };
    const ChartRow* horse = find(main);
    panel = false;
    parents(main, c.txt[0], c.txt[1]);
    for (int i = 1; i < 15; ++i)
        parents(c.txt[size_t(i - 1)], c.txt[size_t(2 * i)], c.txt[size_t(2 * i + 1)]);
    for (int m = 0; m < 16; ++m)
        parents(c.txt[size_t(14 + m)], c.gen6[size_t(2 * m)], c.gen6[size_t(2 * m + 1)]);
    for (int n = 0; n < 32; ++n)
        parents(c.gen6[size_t(n)], c.gen7[size_t(2 * n)], c.gen7[size_t(2 * n + 1)]);
    for (int k = 0; k < 14; ++k) {
        const ChartRow* row = find(c.txt[size_t(k)]);
        c.awards[size_t(k + 1)] = row ? row->at(2) : unknown;
        c.regs[size_t(k + 1)] = row ? row->at(3) : unknown;
    }
    if (horse) {
        c.awards[0] = horse->at(2);
        c.parentsRegs[2] = horse->at(3);
        for (int p = 0; p < 2; ++p) {
            const ChartRow* parent = find(c.txt[size_t(p)]);
            c.parentsRegs[size_t(p)] = parent ? parent->at(3) : unknown;
        }
        for (int i = 0; i < 8; ++i)
            c.panel[size_t(i)] = horse->at(size_t(4 + i));
        c.picture = QImageReader(horse->at(12)).read();
    }
    sqlite3_finalize(stmt);
    if (oneRead)
        bench::plainRun(db, "COMMIT");
    sqlite3_close(db);
}

} // namespace bench
