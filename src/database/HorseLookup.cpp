#include "database/HorseLookup.h"
#include "database/Database.h"
#include "database/NameKey.h"
#include "database/Records.h"

#include <algorithm>

namespace records {

namespace {

// The rows that may be the horse's own record (?1) or its companion record (?2), by their name key.
const QString kFindRows = QStringLiteral("SELECT rowid AS row, prodogy, sire, dam, Sex FROM Pedigree WHERE "
                                         "namekey(prodogy) IN (namekey(?1), namekey(?2))");

struct Row {
    qint64 id = 0;
    QString name, sire, dam, sex;
};

bool sameKey(const QString& a, const QString& b) {
    return db::nameKey(a) == db::nameKey(b);
}

// A row named with the companion prefix whose sire or dam is the rest of its name: the companion record
// of that horse, not a horse of its own.
bool isCompanionRecord(const Row& row) {
    if (!row.name.startsWith(kCompanionPrefix))
        return false;
    const QString horse = row.name.mid(kCompanionPrefix.size());
    return sameKey(row.sire, horse) || sameKey(row.dam, horse);
}

// The rows that pass the test, or all of them when none does.
template <typename Test> QList<Row> preferring(const QList<Row>& rows, Test test) {
    QList<Row> passed;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(passed), test);
    return passed.isEmpty() ? rows : passed;
}

} // namespace

HorseRows findHorse(db::Database& database, const QString& name) {
    const QString companion = companionName(name);
    const QList<QStringList> columns =
        database.readColumns(kFindRows,
                             {QStringLiteral("row"), QStringLiteral("prodogy"), QStringLiteral("sire"),
                              QStringLiteral("dam"), QStringLiteral("Sex")},
                             {name, companion});
    QList<Row> named, companions;
    for (qsizetype i = 0; i < columns[0].size(); ++i) {
        const Row row{columns[0][i].toLongLong(), columns[1][i], columns[2][i], columns[3][i], columns[4][i]};
        (sameKey(row.name, name) ? named : companions).append(row);
    }
    // In stored order, which is the seek's order among equal keys.
    const auto stored = [](const Row& a, const Row& b) { return a.id < b.id; };
    std::sort(named.begin(), named.end(), stored);
    std::sort(companions.begin(), companions.end(), stored);

    HorseRows found;
    if (named.isEmpty())
        return found;
    // Names were not always refused by their key: an older file may hold two horses of one key, or a
    // horse named as another's companion record. Then the exact spelling tells them apart.
    QList<Row> horses = preferring(named, [](const Row& r) { return !isCompanionRecord(r); });
    horses = preferring(horses, [&](const Row& r) { return r.name == name; });
    const Row horse = horses.first();
    found.horse = horse.id;
    found.name = horse.name;
    found.exactLinks = std::any_of(named.begin(), named.end(),
                                   [&](const Row& r) { return r.id != horse.id && !isCompanionRecord(r); });

    // The companion record is one that links to its horse, and, beside another horse of the key, is
    // spelled as this one's (its name or its link). A horse that only bears the name is left alone.
    const QString own = companionName(horse.name);
    QList<Row> linked;
    for (const Row& r : companions) {
        const bool links = sameKey(r.sire, horse.name) || sameKey(r.dam, horse.name);
        const bool spelled = r.name == own || r.sire == horse.name || r.dam == horse.name;
        if (links && (spelled || !found.exactLinks))
            linked.append(r);
    }
    linked = preferring(linked, [&](const Row& r) { return r.name == own; });
    linked = preferring(linked, [&](const Row& r) { return r.sire == horse.name || r.dam == horse.name; });
    if (!linked.isEmpty()) {
        const Row& c = linked.first();
        found.companion = c.id;
        // The field that names the horse: by the record's sex where both do (a stallion's companion
        // names him as its sire), which for a horse named "Unknown" tells it from the missing parent.
        const bool sire = sameKey(c.sire, horse.name);
        const bool dam = sameKey(c.dam, horse.name);
        if (sire && (!dam || c.sex == QLatin1String("Sire")))
            found.companionLink = QStringLiteral("sire");
        else if (dam)
            found.companionLink = QStringLiteral("dam");
    }
    return found;
}

bool seekHorse(db::Database& database, db::Recordset& table, const QString& name) {
    table.seek(QStringLiteral("="), name);
    if (table.noMatch())
        return false;
    // The seek itself prefers the row spelled as sought; only a name with the companion prefix may also
    // be spelled as a companion record, which is no horse.
    if (hasCompanionPrefix(name)) {
        const HorseRows rows = findHorse(database, name);
        if (rows.horse && *rows.horse != table.bookmark().row)
            table.setBookmark(db::Bookmark{*rows.horse, {}});
    }
    return true;
}

QStringList lookupStatements() {
    return {kFindRows};
}

} // namespace records
