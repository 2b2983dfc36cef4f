#pragma once

#include "database/Recordset.h"

#include <QString>

namespace db {
class Database;
}

// The register's side of adding a horse and of loading one for an edit: logic without widgets.
namespace editing {

// A horse as the horse dialog returned it in an add mode.
struct NewHorse {
    QString name;
    QString reg;
    QString sex; // "Sire" or "Dam"
    QString breed, color, owner, height, markings, birthdate, nickname, awards;
    QString picture; // a full path or "Unknown"
};

// The horse dialog values (gReg, gSex, gBreed ... gAwards, gPicture) under the given name.
NewHorse newHorseFromGlobals(const QString& name);

// Appends the horse record (sire and dam "Unknown") and then its companion record, which names the
// horse as its own sire (companionIsSire) or dam, on the table record set.
void appendHorse(db::Recordset& table, const NewHorse& horse, bool companionIsSire);

// Add New Horse: the two records of a horse of its own sex, in one transaction on the connection of
// the table record set. On an error nothing is written and the error is raised.
void addNewHorse(db::Database& database, db::Recordset& table, const NewHorse& horse);

// Add a sire (isSire) or dam to the child: the child's sire or dam link, the horse record and the
// companion record, in one transaction. The child's record is found as records::seekHorse finds it on
// the table record set (index Prodogy); false, with nothing written, when it has none (any more). On an
// error nothing is written and the error is raised.
bool addParent(db::Database& database, db::Recordset& table, const QString& childName, bool isSire,
               const NewHorse& horse);

enum class Insertion {
    Done,
    NoChild,   // the child has no horse record: nothing was written
    ParentGone // the name is no longer in the register: nothing was written
};

// Insert: the child's sire (isSire) or dam link set to a name that the sire (dam) list offered, in one
// transaction. The child's record is found as records::seekHorse finds it on the table record set
// (index Prodogy). The name must still be in the register at the write, spelled as the list offered it:
// a record of that name, or a row that names it as a sire (dam), as the list offers names stored as a
// parent without a record of their own. Else another copy of the program renamed or deleted the horse
// since the list was read, and nothing is written.
Insertion insertParent(db::Database& database, db::Recordset& table, const QString& childName, bool isSire,
                       const QString& parent);

// The texts of the statements an insertion runs beside the seek.
QStringList insertStatements();

// Whether a record of the register (other than the row at own, when given) carries the name, compared
// by the engine's name key.
bool nameTaken(db::Database& database, const QString& name, const db::Bookmark* own = nullptr);

// Loads the current record of the table for an edit: reg into gRegOld; breed ... awards into gBreed ...
// gAwards and gBreedOld ... gAwardsOld; Picture into gPicture and gPictureOld. A field without a value
// loads as "Unknown", which the edit's old-value condition matches against such a field.
void loadForEdit(db::Recordset& table);

} // namespace editing
