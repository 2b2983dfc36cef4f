#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// The register's side of editing and deleting a horse: logic without widgets.
namespace editing {

// One attribute of an edit: the field, the value it is to take, and the value it held when the horse
// was loaded for the edit.
struct FieldEdit {
    QString field;
    QString newValue;
    QString oldValue;
};

struct HorseEdit {
    QString oldName;
    QString newName;
    // reg, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, in this order.
    QList<FieldEdit> fields;
};

// The edit that the horse dialog returned, as the program-wide variables hold it: the old name in
// gSubjectName, the new one in gName, the new values in gRegNew, gBreed ... gPicture and the old ones
// in gRegOld, gBreedOld ... gPictureOld.
HorseEdit editFromGlobals();

// Writes an edit: each attribute in the horse record, then in its companion record, only where the field
// still holds the old value (an old value "" or "Unknown" also matches a field without a value); then the
// new name in every sire and dam link (by the name key, or spelled exactly where another horse shares
// the key), in the horse record, and in the companion record with its link to the horse. A horse named
// "Unknown" (in any letter case, from an older file) is renamed in its two records alone: the links that
// read "Unknown" are missing parents. All or nothing: one transaction on the given connection; on an
// error it is rolled back and the error is raised again. False, with nothing written, when the register
// holds no horse record of the old name any more (another copy of the program renamed or deleted it).
bool applyEdit(db::Database& database, const HorseEdit& edit);

// The texts of every statement an edit may run, the look-up of the horse's rows first (for checking
// their query plans).
QStringList editStatements();

enum class Deletion {
    Done,
    RegisterEmpty, // the table holds no row at all afterwards
    HorseGone      // no horse record of that name: nothing was written
};

// Removes a horse from all pedigrees: every sire and dam link to it becomes "Unknown" (matched and
// excepted as by the rename), then its horse record and its companion record are deleted. All or
// nothing, as above.
Deletion deleteFromAllPedigrees(db::Database& database, const QString& name);

// The texts of every statement a deletion may run.
QStringList deleteStatements();

// The edit of the program-wide variables written to the register at gDatabasePath, and the three
// resets after it (gRegOld and gRegNew "", gEdit "No"). On an error nothing is written, nothing is
// reset and the error is raised; false, with nothing written or reset, when the horse is gone.
bool writeEdit();

} // namespace editing
