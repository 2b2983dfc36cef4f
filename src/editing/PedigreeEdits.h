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

// Writes an edit in 24 statements: each attribute in the horse record, then in its companion record,
// only where the field still holds the old value (an old value "" or "Unknown" also matches a field
// without a value); then the new name in every sire and dam link, in the horse record and in the companion
// record. All or nothing: one transaction on the given connection; on an error it is rolled back and
// the error is raised again.
void applyEdit(db::Database& database, const HorseEdit& edit);

// The texts of the 24 statements, in the order they run (for checking their query plans).
QStringList editStatements();

// Removes a horse from all pedigrees in 4 statements: every sire and dam link to it becomes
// "Unknown", then its horse record and its companion record are deleted. All or nothing, as above.
// Returns true when the table holds no row at all afterwards.
bool deleteFromAllPedigrees(db::Database& database, const QString& name);

// The texts of the 4 statements, in the order they run.
QStringList deleteStatements();

// The edit of the program-wide variables written to the register at gDatabasePath, and the three
// resets after it (gRegOld and gRegNew "", gEdit "No"). On an error nothing is written, nothing is
// reset and the error is raised.
void writeEdit();

} // namespace editing
