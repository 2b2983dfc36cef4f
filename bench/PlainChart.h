#pragma once

// The plain side of a chart shown: the lookups that a chart and its panel need, done with plain SQLite
// calls.

#include "BenchSupport.h"
#include "chart/ChartCells.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace bench {

inline volatile std::size_t gPlainSink = 0;

// The names the chart looks up, in the order the fill does: every box's parents, generations 6 and 7,
// the accomplishments and registration numbers of boxes 0 to 13, the main horse and its parents.
inline QStringList chartLookups(const chart::ChartCells& c) {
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
inline void plainChart(const QByteArray& path, const QStringList& names) {
    for (int pass = 0; pass < 2; ++pass) {
        sqlite3* db = plainOpen(path);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM Pedigree WHERE prodogy = ?1", -1, &stmt, nullptr);
        const QStringList& these = pass == 0 ? names : QStringList{names.first()};
        for (const QString& name : these) {
            const QByteArray key = name.toUtf8();
            sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int column = 1; column < (pass == 0 ? 3 : 14); ++column) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
                    gPlainSink = gPlainSink + QString::fromUtf8(text ? text : "").size();
                }
            }
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

} // namespace bench
