#include "editing/PedigreeEdits.h"
#include "database/Database.h"
#include "database/HorseLookup.h"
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

// ?1 the new value, ?2 the row, ?3 the old value. A field copied without a value from an older file is
// loaded as "" or as "Unknown", and must still take the value typed for it.
QString attributeStatement(const QString& field) {
    return QStringLiteral(
               "UPDATE Pedigree SET %1 = ?1 WHERE rowid = ?2 AND (%1 = ?3 OR (%1 IS NULL AND ?3 IN ('', "
               "'Unknown')))")
        .arg(field);
}

// Links are matched by their name key, as the seek matches names: a link spelled "étoile" names the
// horse "Étoile". Where another horse shares the key, only the links spelled exactly as this one are its
// (that test kept off the index, which it cannot use, so that the planner reads the name key's).
const QString kRenameSire = QStringLiteral("UPDATE Pedigree SET sire = ?1 WHERE namekey(sire) = namekey(?2)");
const QString kRenameDam = QStringLiteral("UPDATE Pedigree SET dam = ?1 WHERE namekey(dam) = namekey(?2)");
const QString kRenameSireExactly = QStringLiteral(
    "UPDATE Pedigree SET sire = ?1 WHERE namekey(sire) = namekey(?2) AND +sire = ?2 COLLATE BINARY");
const QString kRenameDamExactly = QStringLiteral(
    "UPDATE Pedigree SET dam = ?1 WHERE namekey(dam) = namekey(?2) AND +dam = ?2 COLLATE BINARY");
const QString kRenameRow = QStringLiteral("UPDATE Pedigree SET prodogy = ?1 WHERE rowid = ?2");
// The companion record's new name and, where given (?3 for sire, ?4 for dam), the link to its horse.
const QString kRenameCompanion = QStringLiteral(
    "UPDATE Pedigree SET prodogy = ?1, sire = coalesce(?3, sire), dam = coalesce(?4, dam) WHERE rowid = ?2");

const QString kUnlinkSire =
    QStringLiteral("UPDATE Pedigree SET sire = 'Unknown' WHERE namekey(sire) = namekey(?1)");
const QString kUnlinkDam =
    QStringLiteral("UPDATE Pedigree SET dam = 'Unknown' WHERE namekey(dam) = namekey(?1)");
const QString kUnlinkSireExactly = QStringLiteral(
    "UPDATE Pedigree SET sire = 'Unknown' WHERE namekey(sire) = namekey(?1) AND +sire = ?1 COLLATE BINARY");
const QString kUnlinkDamExactly = QStringLiteral(
    "UPDATE Pedigree SET dam = 'Unknown' WHERE namekey(dam) = namekey(?1) AND +dam = ?1 COLLATE BINARY");
const QString kDeleteRow = QStringLiteral("DELETE FROM Pedigree WHERE rowid = ?1");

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
    QStringList statements = records::lookupStatements();
    for (const QString& field : kEditedFields)
        statements << attributeStatement(field);
    statements << kRenameSire << kRenameDam << kRenameSireExactly << kRenameDamExactly << kRenameRow
               << kRenameCompanion;
    return statements;
}

bool applyEdit(db::Database& database, const HorseEdit& edit) {
    return atomically(database, [&] {
        // Another copy of the program may have renamed or deleted the horse since it was loaded.
        const records::HorseRows rows = records::findHorse(database, edit.oldName);
        if (!rows.horse)
            return false;
        // The companion's condition is the horse's old value, not its own.
        for (const FieldEdit& f : edit.fields) {
            const QString sql = attributeStatement(f.field);
            database.execute(sql, {f.newValue, *rows.horse, f.oldValue});
            if (rows.companion)
                database.execute(sql, {f.newValue, *rows.companion, f.oldValue});
        }
        // Every link that names "Unknown" stands for a missing parent, never for a record of that name.
        if (!records::isUnknownName(rows.name)) {
            database.execute(rows.exactLinks ? kRenameSireExactly : kRenameSire, {edit.newName, rows.name});
            database.execute(rows.exactLinks ? kRenameDamExactly : kRenameDam, {edit.newName, rows.name});
        }
        database.execute(kRenameRow, {edit.newName, *rows.horse});
        if (rows.companion) {
            const QVariant link(edit.newName);
            database.execute(kRenameCompanion,
                             {records::companionName(edit.newName), *rows.companion,
                              rows.companionLink == QLatin1String("sire") ? link : QVariant(),
                              rows.companionLink == QLatin1String("dam") ? link : QVariant()});
        }
        return true;
    });
}

QStringList deleteStatements() {
    return records::lookupStatements() +
           QStringList{kUnlinkSire, kUnlinkDam, kUnlinkSireExactly, kUnlinkDamExactly, kDeleteRow};
}

Deletion deleteFromAllPedigrees(db::Database& database, const QString& name) {
    const bool deleted = atomically(database, [&] {
        const records::HorseRows rows = records::findHorse(database, name);
        if (!rows.horse)
            return false;
        if (!records::isUnknownName(rows.name)) {
            database.execute(rows.exactLinks ? kUnlinkSireExactly : kUnlinkSire, {rows.name});
            database.execute(rows.exactLinks ? kUnlinkDamExactly : kUnlinkDam, {rows.name});
        }
        database.execute(kDeleteRow, {*rows.horse});
        if (rows.companion)
            database.execute(kDeleteRow, {*rows.companion});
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
