#include "chart/ChartFiller.h"
#include "chart/ChartTexts.h"
#include "database/Connection.h"
#include "database/HorseLookup.h"
#include "database/Records.h"

#include <exception>
#include <optional>
#include <unordered_map>

namespace chart {

namespace {

// What the chart reads of one horse.
struct Horse {
    QString sire, dam, awards, reg;
};

// Exact-match lookups on the name index of one open table, each name sought once per fill: the chart
// names most horses twice or more (box k as a child and for its accomplishments, repeated ancestors).
class Register {
public:
    Register(db::Database& database, db::Recordset& table) : database_(database), table_(table) {}

    // The horse of that name, or nothing when it has no record.
    const Horse* find(const QString& name) {
        // No horse is named "", whatever rows the file holds: the sides of a mating not yet chosen stay
        // empty, and the hypothetical horse (an empty main box) has no record to read or mend. "Unknown"
        // stands for a missing parent, never for a horse.
        if (name.isEmpty() || name == records::kUnknown)
            return nullptr;
        auto it = seen_.find(name);
        if (it == seen_.end()) {
            std::optional<Horse> horse;
            if (records::seekHorse(database_, table_, name))
                horse = Horse{value(QStringLiteral("sire")), value(QStringLiteral("dam")),
                              value(QStringLiteral("awards")), value(QStringLiteral("reg"))};
            it = seen_.emplace(name, horse).first;
        }
        return it->second ? &*it->second : nullptr;
    }
    // The parents of a name, or "Unknown" for both when it has no record.
    void parents(const QString& name, QString& sire, QString& dam) {
        if (const Horse* horse = find(name)) {
            sire = horse->sire;
            dam = horse->dam;
        } else {
            sire = dam = records::kUnknown;
        }
    }

private:
    // A field of the found horse; no value counts as "Unknown".
    QString value(const QString& field) {
        const QVariant v = table_.field(field);
        return v.isNull() ? records::kUnknown : v.toString();
    }

    db::Database& database_;
    db::Recordset& table_;
    // Node-based, so that a horse found stays where it is while others are added.
    std::unordered_map<QString, std::optional<Horse>> seen_;
};

const QStringList& pedigreeFields() {
    static const QStringList fields =
        QStringList{QStringLiteral("prodogy"), QStringLiteral("sire"), QStringLiteral("dam")} +
        records::kHorseAttributes + QStringList{QStringLiteral("Original")};
    return fields;
}

void fill(ChartCells& c, bool hypothetical) {
    c.mainRecord.clear();
    c.mainRecordVersion = -1;
    db::Database database = records::openDatabase();
    db::Recordset table = database.openTable(records::kPedigree);
    table.setIndex(records::kProdogyIndex);
    // The chart's lookups read the file as one: one lock of it for all of them, released before the
    // repair writes and before the fill returns.
    database.beginRead();
    Register reg(database, table);

    // The main horse first, so that its record is current while it is kept for the panel.
    const Horse* mainHorse = reg.find(c.main);
    if (mainHorse) {
        for (const QString& field : pedigreeFields()) {
            if (table.hasField(field))
                c.mainRecord.insert(field.toLower(), table.field(field));
        }
    }
    c.mainRecordVersion = db::Connection::version();

    // Generations 2 to 5: pass i names the main horse (i = 0) or box i-1, and writes boxes 2i and 2i+1.
    for (int i = 0; i < 15; ++i) {
        const QString name = i == 0 ? c.main : c.txt[size_t(i - 1)];
        QString& sire = c.txt[size_t(2 * i)];
        QString& dam = c.txt[size_t(2 * i + 1)];
        if (const Horse* horse = reg.find(name)) {
            sire = horse->sire;
            dam = horse->dam;
        } else if (name == records::kUnknown) {
            sire = dam = records::kUnknown;
        } else if (i == 0) {
            // A main horse without a record is drawn from the two pickers.
            sire = c.sirePicker;
            dam = c.damPicker;
        } else if (hypothetical) {
            // The empty boxes and prompts of a mating being chosen: that side stays empty until picked.
            sire = dam = QString();
        } else {
            // A stored link to a horse whose record is gone: its parents are as unknown as in print.
            sire = dam = records::kUnknown;
        }
    }

    for (int m = 0; m < 16; ++m)
        reg.parents(c.txt[size_t(14 + m)], c.Text4[size_t(2 * m)], c.Text4[size_t(2 * m + 1)]);
    for (int n = 0; n < 32; ++n)
        reg.parents(c.Text4[size_t(n)], c.Text5[size_t(2 * n)], c.Text5[size_t(2 * n + 1)]);

    for (int k = 0; k < 14; ++k) {
        if (const Horse* horse = reg.find(c.txt[size_t(k)])) {
            c.Text2[size_t(k + 1)] = horse->awards;
            c.Text3[size_t(k + 1)] = horse->reg;
        } else {
            c.Text2[size_t(k + 1)] = c.Text3[size_t(k + 1)] = records::kUnknown;
        }
    }
    c.Text2[0] = mainHorse ? mainHorse->awards : records::kUnknown;
    database.endRead();

    if (!mainHorse)
        return;
    c.Text1[2] = mainHorse->reg;
    const QVariant links[2] = {c.mainRecord.value(QStringLiteral("sire")),
                               c.mainRecord.value(QStringLiteral("dam"))};
    const QString fields[2] = {QStringLiteral("sire"), QStringLiteral("dam")};
    for (int p = 0; p < 2; ++p) {
        QString& box = c.Text1[size_t(p)];
        const QVariant& link = links[p];
        if (link.isNull() || link.toString() == records::kUnknown) {
            box = records::kUnknown;
        } else if (const Horse* parent = reg.find(link.toString())) {
            box = parent->reg;
        } else {
            // The parent's record is gone (removed sample horses leave such links): mend the link so
            // that the next fill and every list see "Unknown". The chart keeps the old name until then.
            if (!records::seekHorse(database, table, c.main))
                return;
            table.edit();
            table.setField(fields[p], records::kUnknown);
            table.update();
            box = records::kUnknown;
        }
    }
    table.close();
    database.close();
}

} // namespace

void fillChart(ChartCells& cells, bool hypothetical) {
    if (cells.main == kSelectAHorse)
        return;
    try {
        fill(cells, hypothetical);
    } catch (const std::exception&) {
        // The chart shows what was filled before the error; the fill is never reported.
    }
}

} // namespace chart
