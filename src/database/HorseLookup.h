#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Database;
class Recordset;
} // namespace db

// Finding one horse by its name, the same way for every caller.
namespace records {

// The rows of one horse as a look-up finds them by a name.
struct HorseRows {
    std::optional<qint64> horse;     // its horse record; none when the register holds no horse of the name
    QString name;                    // as the horse record spells it
    std::optional<qint64> companion; // its companion record
    QString companionLink;           // the companion's field that names the horse: "sire", "dam" or ""
    bool exactLinks = false;         // another horse shares the name key: its links are spelled exactly
};

// The horse of a name, compared by the engine's name key as a seek compares it. Where an older file holds
// another record of the same key (two horses, or a horse named as another's companion record), the
// record spelled exactly so is the horse; of several alike, the first stored that is no companion record.
// Its companion record is the row named for it that links to it (and, beside another horse of the key,
// is spelled as this one's): a row that merely bears the companion's name is a horse of its own.
HorseRows findHorse(db::Database& database, const QString& name);

// Seeks the horse of a name on a table record set of Pedigree with the index Prodogy and stands on it,
// as findHorse finds it; false, with no current record, when there is none.
bool seekHorse(db::Database& database, db::Recordset& table, const QString& name);

// The texts of the statements a look-up runs beside the record set's seek (for checking their plans).
QStringList lookupStatements();

} // namespace records
