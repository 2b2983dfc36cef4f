/*
 * Writes new horses and parent links into the Pedigree table. Each new horse is stored as two
 * rows: its own row with unknown parents, and a companion row named by records::companionName
 * whose sire or dam is the horse. addNewHorse, addParent and insertParent run inside atomically,
 * so each writes all of its rows or none. addParent and insertParent look the child up again
 * inside the transaction and return false without writing if it is gone. nameTaken and the stored
 * check match names by namekey. loadForEdit copies the current record into the globals for the
 * horse dialog.
 */
#include "editing/HorseAdds.h"
#include "database/Database.h"
#include "database/HorseLookup.h"
#include "database/Records.h"
#include "editing/Atomically.h"
#include "shared/Globals.h"

namespace editing {

namespace {

const QString kName = QStringLiteral("prodogy");
const QString kSire = QStringLiteral("sire");
const QString kDam = QStringLiteral("dam");

// Only the name, sire and dam differ between a horse's two rows. Every other field, including reg,
// sex and picture, comes from h for both.
void appendRecord(db::Recordset& table, const NewHorse& h, const QString& name, const QString& sire,
                  const QString& dam) {
    table.addNew();
    table.setField(kName, name);
    table.setField(kSire, sire);
    table.setField(kDam, dam);
    table.setField(QStringLiteral("reg"), h.reg);
    table.setField(QStringLiteral("breed"), h.breed);
    table.setField(QStringLiteral("Color"), h.color);
    table.setField(QStringLiteral("Owner"), h.owner);
    table.setField(QStringLiteral("Height"), h.height);
    table.setField(QStringLiteral("markings"), h.markings);
    table.setField(QStringLiteral("birthdate"), h.birthdate);
    table.setField(QStringLiteral("nickname"), h.nickname);
    table.setField(QStringLiteral("awards"), h.awards);
    table.setField(QStringLiteral("Sex"), h.sex);
    table.setField(QStringLiteral("Picture"), h.picture);
    table.update();
}

// Whether a name is still stored under the spelling that the sire (dam) list offered: as a horse's name,
// or as a sire (dam) link. By the spelling, since beside an older file's other horse of the same name
// key the key alone would take that horse for a deleted one.
QString storedStatement(bool isSire) {
    // The namekey term lets the lookup use an index. The leading + on the column stops SQLite from
    // using an index for the exact, case-sensitive spelling test. UNION ALL with LIMIT 1 returns
    // at most one row, from the name or from the %1 link.
    return QStringLiteral(
               "SELECT 1 AS present FROM Pedigree WHERE namekey(prodogy) = namekey(?1) AND +prodogy "
               "= ?1 COLLATE BINARY UNION ALL SELECT 1 FROM Pedigree WHERE namekey(%1) = "
               "namekey(?1) AND +%1 = ?1 COLLATE BINARY LIMIT 1")
        .arg(isSire ? kSire : kDam);
}

// Only a null field becomes Unknown; an empty string comes back empty.
QString valueOrUnknown(db::Recordset& table, const QString& field) {
    const QVariant value = table.field(field);
    return value.isNull() ? records::kUnknown : value.toString();
}

} // namespace

// The name comes from the argument rather than gName, because callers clear gName before they get
// here.
NewHorse newHorseFromGlobals(const QString& name) {
    return NewHorse{name,    gReg,      gSex,       gBreed,    gColor,  gOwner,
                    gHeight, gMarkings, gBirthdate, gNickname, gAwards, gPicture};
}

// Example: horse "Star" with companionIsSire true gives the rows (Star, Unknown, Unknown) and
// (companionName("Star"), Star, Unknown).
void appendHorse(db::Recordset& table, const NewHorse& horse, bool companionIsSire) {
    appendRecord(table, horse, horse.name, records::kUnknown, records::kUnknown);
    appendRecord(table, horse, records::companionName(horse.name),
                 companionIsSire ? horse.name : records::kUnknown,
                 companionIsSire ? records::kUnknown : horse.name);
}

void addNewHorse(db::Database& database, db::Recordset& table, const NewHorse& horse) {
    // The companion takes the sire side only when sex is exactly "Sire". Any other value,
    // including empty, puts the horse in the companion's dam link.
    atomically(database, [&] { appendHorse(table, horse, horse.sex == QLatin1String("Sire")); });
}

bool addParent(db::Database& database, db::Recordset& table, const QString& childName, bool isSire,
               const NewHorse& horse) {
    // Returning false here makes atomically roll back and return false. This is the HorseGone path
    // in ChartClicks.
    return atomically(database, [&] {
        // Another copy of the program may have renamed or deleted the child while the dialog was open.
        if (!records::seekHorse(database, table, childName))
            return false;
        // seekHorse left the table on the child's row, so its link is edited before the parent's
        // two rows are appended.
        table.edit();
        table.setField(isSire ? kSire : kDam, horse.name);
        table.update();
        appendHorse(table, horse, isSire);
        return true;
    });
}

// atomically's bool is not used here; result carries the reason, and stays Done only when the link
// was written.
Insertion insertParent(db::Database& database, db::Recordset& table, const QString& childName, bool isSire,
                       const QString& parent) {
    const QString link = isSire ? kSire : kDam;
    Insertion result = Insertion::Done;
    atomically(database, [&] {
        if (!records::seekHorse(database, table, childName)) {
            result = Insertion::NoChild;
            return false;
        }
        // The parent must still be stored under the exact spelling the list offered, or the insert
        // is refused as ParentGone.
        const bool stored =
            !database.readColumns(storedStatement(isSire), {QStringLiteral("present")}, {parent})
                 .at(0)
                 .isEmpty();
        if (!stored) {
            result = Insertion::ParentGone;
            return false;
        }
        table.edit();
        table.setField(link, parent);
        table.update();
        return true;
    });
    return result;
}

// The sire statement comes first, then the dam statement.
QStringList insertStatements() {
    return {storedStatement(true), storedStatement(false)};
}

// Matches by namekey. When own is given, that row is excluded by its rowid, so a case-only rename
// of the same horse is not a duplicate. ?2 is null otherwise, so every row counts.
bool nameTaken(db::Database& database, const QString& name, const db::Bookmark* own) {
    return !database
                .readColumns(QStringLiteral("SELECT 1 AS taken FROM Pedigree WHERE namekey(prodogy) = "
                                            "namekey(?1) AND (?2 IS NULL OR rowid <> ?2) LIMIT 1"),
                             {QStringLiteral("taken")}, {name, own ? QVariant(own->row) : QVariant()})
                .at(0)
                .isEmpty();
}

// The table must already be on the horse's row. reg goes only to gRegOld, while every other value
// goes to both the working global and its Old copy.
void loadForEdit(db::Recordset& table) {
    gRegOld = valueOrUnknown(table, QStringLiteral("reg"));
    QString* values[] = {&gBreed, &gColor, &gOwner, &gHeight, &gMarkings, &gBirthdate, &gNickname, &gAwards};
    QString* olds[] = {&gBreedOld,    &gColorOld,     &gOwnerOld,    &gHeightOld,
                       &gMarkingsOld, &gBirthdateOld, &gNicknameOld, &gAwardsOld};
    const char* const fields[] = {"breed",    "Color",     "Owner",    "Height",
                                  "markings", "birthdate", "nickname", "awards"};
    // The three arrays are parallel and must keep the same order and length of eight.
    for (int i = 0; i < 8; ++i) {
        *values[i] = valueOrUnknown(table, QString::fromLatin1(fields[i]));
        *olds[i] = *values[i];
    }
    gPicture = valueOrUnknown(table, QStringLiteral("Picture"));
    gPictureOld = gPicture;
}

} // namespace editing
