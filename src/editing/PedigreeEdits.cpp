#include "editing/PedigreeEdits.h"
#include "database/Database.h"
#include "database/Records.h"
#include "editing/Atomically.h"
#include "shared/Globals.h"

namespace editing {

namespace {

const QStringList kEditedFields = {QStringLiteral("reg"),       QStringLiteral("breed"),
                                   QStringLiteral("Color"),     QStringLiteral("Owner"),
                                   QStringLiteral("Height"),    QStringLiteral("markings"),
                                   QStringLiteral("birthdate"), QStringLiteral("nickname"),
                                   QStringLiteral("awards"),    QStringLiteral("Picture")};

// ?1 the new value, ?2 the row's name, ?3 the old value. A field copied without a value from an older
// file is loaded as "" or as "Unknown", and must still take the value typed for it. Names are compared
// by their name key, as the seek compares them: a link spelled "étoile" names the horse "Étoile".
QString attributeStatement(const QString& field) {
    return QStringLiteral("UPDATE Pedigree SET %1 = ?1 WHERE namekey(prodogy) = namekey(?2) AND (%1 = ?3 OR "
                          "(%1 IS NULL AND ?3 IN ('', 'Unknown')))")
        .arg(field);
}

const QString kRenameSire = QStringLiteral("UPDATE Pedigree SET sire = ?1 WHERE namekey(sire) = namekey(?2)");
const QString kRenameDam = QStringLiteral("UPDATE Pedigree SET dam = ?1 WHERE namekey(dam) = namekey(?2)");
const QString kRenameRow =
    QStringLiteral("UPDATE Pedigree SET prodogy = ?1 WHERE namekey(prodogy) = namekey(?2)");

const QString kUnlinkSire =
    QStringLiteral("UPDATE Pedigree SET sire = 'Unknown' WHERE namekey(sire) = namekey(?1)");
const QString kUnlinkDam =
    QStringLiteral("UPDATE Pedigree SET dam = 'Unknown' WHERE namekey(dam) = namekey(?1)");
const QString kDeleteRow = QStringLiteral("DELETE FROM Pedigree WHERE namekey(prodogy) = namekey(?1)");

} // namespace

HorseEdit editFromGlobals() {
    HorseEdit edit;
    edit.oldName = gSubjectName;
    edit.newName = gName;
    const QString* news[] = {&gRegNew,   &gBreed,     &gColor,    &gOwner,  &gHeight,
                             &gMarkings, &gBirthdate, &gNickname, &gAwards, &gPicture};
    const QString* olds[] = {&gRegOld,      &gBreedOld,     &gColorOld,    &gOwnerOld,  &gHeightOld,
                             &gMarkingsOld, &gBirthdateOld, &gNicknameOld, &gAwardsOld, &gPictureOld};
    for (qsizetype i = 0; i < kEditedFields.size(); ++i)
        edit.fields.append({kEditedFields[i], *news[i], *olds[i]});
    return edit;
}

QStringList editStatements() {
    QStringList statements;
    for (const QString& field : kEditedFields)
        statements << attributeStatement(field) << attributeStatement(field);
    statements << kRenameSire << kRenameDam << kRenameRow << kRenameRow;
    return statements;
}

bool applyEdit(db::Database& database, const HorseEdit& edit) {
    const QString oldCompanion = records::companionName(edit.oldName);
    // Every link that names "Unknown" stands for a missing parent, never for a record of that name.
    const bool linked = !records::isUnknownName(edit.oldName);
    return atomically(database, [&] {
        // The attributes select the horse by its old name, so they come before the rename; the
        // companion's condition is the horse's old value, not its own.
        for (const FieldEdit& f : edit.fields) {
            const QString sql = attributeStatement(f.field);
            database.execute(sql, {f.newValue, edit.oldName, f.oldValue});
            database.execute(sql, {f.newValue, oldCompanion, f.oldValue});
        }
        if (linked) {
            database.execute(kRenameSire, {edit.newName, edit.oldName});
            database.execute(kRenameDam, {edit.newName, edit.oldName});
        }
        // Another copy of the program may have renamed or deleted the horse since it was loaded.
        if (database.execute(kRenameRow, {edit.newName, edit.oldName}) == 0)
            return false;
        database.execute(kRenameRow, {records::companionName(edit.newName), oldCompanion});
        return true;
    });
}

QStringList deleteStatements() {
    return {kUnlinkSire, kUnlinkDam, kDeleteRow, kDeleteRow};
}

Deletion deleteFromAllPedigrees(db::Database& database, const QString& name) {
    const bool linked = !records::isUnknownName(name);
    const bool deleted = atomically(database, [&] {
        if (linked) {
            database.execute(kUnlinkSire, {name});
            database.execute(kUnlinkDam, {name});
        }
        if (database.execute(kDeleteRow, {name}) == 0)
            return false;
        database.execute(kDeleteRow, {records::companionName(name)});
        return true;
    });
    if (!deleted)
        return Deletion::HorseGone;
    const bool empty = database
                           .readColumns(QStringLiteral("SELECT 1 AS present FROM Pedigree LIMIT 1"),
                                        {QStringLiteral("present")})
                           .at(0)
                           .isEmpty();
    return empty ? Deletion::RegisterEmpty : Deletion::Done;
}

bool writeEdit() {
    db::Database database = records::openDatabase();
    if (!applyEdit(database, editFromGlobals())) {
        database.close();
        return false;
    }
    gRegOld.clear();
    gRegNew.clear();
    gEdit = QStringLiteral("No");
    database.close();
    return true;
}

} // namespace editing
