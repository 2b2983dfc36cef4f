/*
 * Tests the pedigree register's renames, field edits and deletions, running writeEdit, applyEdit
 * and deleteFromAllPedigrees on SQLite files that a ProgramFolder builds from SQL scripts. Each
 * horse has a record and usually a companion record named with a "zzzzz" prefix, and other rows
 * link to it by name in their sire and dam columns. writeEdit reads everything from globals, which
 * loadForEdit fills with old and new values set equal, and each test then overrides the new ones.
 * Results are read back with querySql or with names(), and whole registers are compared by
 * applying "N=row" changes to a stored listing. addBothBuilds runs many cases on files of this
 * build and of an earlier one.
 */
#include "TestSupport.h"
#include "database/Records.h"
#include "editing/HorseAdds.h"
#include "editing/PedigreeEdits.h"
#include "shared/Globals.h"

#include <QFile>
#include <QTest>
#include <sqlite3.h>

namespace {

// The register's rows that name the horse, as "prodogy|sire|dam", in name order.
QStringList rowsNaming(const ProgramFolder& folder, const QString& name) {
    // Doubling each apostrophe keeps the name one SQL string literal, so names such as "O'Hara's"
    // match as written.
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    // Matches the horse's record, its "zzzzz" companion, and every row whose sire or dam is
    // spelled exactly as the name.
    return querySql(folder.databasePath(),
                    QStringLiteral("SELECT prodogy, sire, dam FROM Pedigree WHERE prodogy = '%1' OR "
                                   "prodogy = 'zzzzz%1' OR sire = '%1' OR dam = '%1' ORDER BY prodogy")
                        .arg(quoted));
}

// Returns the first matching row in the column order reg, breed, Color, Owner, Height, markings,
// birthdate, nickname, awards, Picture, Sex, or an empty string when no row matches. rename()
// treats "<null>" in this text as a field without a value.
QString attributes(const ProgramFolder& folder, QString row) {
    row.replace(QLatin1Char('\''), QStringLiteral("''"));
    return querySql(folder.databasePath(),
                    QStringLiteral("SELECT reg, breed, Color, Owner, Height, markings, birthdate, nickname, "
                                   "awards, Picture, Sex FROM Pedigree WHERE prodogy = '%1'")
                        .arg(row))
        .value(0);
}

// The edit variables as the caller loads them from a horse record: the old values and, unchanged, the
// new ones.
void loadForEdit(const QString& name, const QStringList& values) {
    // gSubjectName keeps the name the record was loaded under, while gName is the new name; a test
    // renames by setting gName afterwards.
    gSubjectName = name;
    gName = name;
    // Both arrays follow the order of kStormKing and of the first ten columns returned by
    // attributes(), so index i of a value list maps to the same field in each.
    QString* news[] = {&gRegNew,   &gBreed,     &gColor,    &gOwner,  &gHeight,
                       &gMarkings, &gBirthdate, &gNickname, &gAwards, &gPicture};
    QString* olds[] = {&gRegOld,      &gBreedOld,     &gColorOld,    &gOwnerOld,  &gHeightOld,
                       &gMarkingsOld, &gBirthdateOld, &gNicknameOld, &gAwardsOld, &gPictureOld};
    // QStringList::value returns "" past the end, so a short list such as {"SD-1"} leaves every
    // other field empty, both old and new.
    for (int i = 0; i < 10; ++i)
        *news[i] = *olds[i] = values.value(i);
}

// The register of older_spellings.sql, as names() shows it.
const QStringList kOlderSpellings = {
    QStringLiteral("Étoile Filante|Unknown|Unknown|Bay"),
    QStringLiteral("zzzzzÉtoile Filante|Unknown|Étoile Filante|Bay"),
    QStringLiteral("Comet|Orion|étoile filante|"),
    QStringLiteral("zzzzzComet|Comet|Unknown|"),
    QStringLiteral("Nova|Unknown|ÉTOILE FILANTE|"),
    QStringLiteral("Orion|Unknown|Unknown|"),
    QStringLiteral("zzzzzOrion|ORION|Unknown|"),
    QStringLiteral("Ab<NUL>a|Unknown|Unknown|"),
    QStringLiteral("Ab<NUL>b|Unknown|Unknown|"),
    QStringLiteral("Foal A|Ab<NUL>a|Unknown|"),
    QStringLiteral("Foal B|Ab<NUL>b|Unknown|"),
    QStringLiteral("Unknown|Unknown|Unknown|"),
    QStringLiteral("zzzzzUnknown|Unknown|Unknown|"),
    QStringLiteral("SILVER EMIR OF WINDHAVEN DOWNS FARM|Orion|Unknown|Flea-bitten "
                   "grey with dark points"),
    QStringLiteral("zzzzzSILVER EMIR OF WINDHAVEN DOWNS FARM|SILVER EMIR OF "
                   "WINDHAVEN DOWNS FARM|Unknown|Flea-bitten grey with dark "
                   "points")};

// Every row as "prodogy|sire|dam|Color", in stored order, a NUL shown as "<NUL>" (read whole, which the
// shell's functions do not).
QStringList names(const ProgramFolder& folder) {
    // Opened read-only with a separate handle, so the listing never changes the file under test.
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(folder.databasePath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // Ordering by rowid gives the stored order that the N in "N=row" changes counts from. A
    // missing colour reads as an empty fourth field.
    sqlite3_prepare_v2(db, "SELECT prodogy, sire, dam, ifnull(Color, '') FROM Pedigree ORDER BY rowid", -1,
                       &stmt, nullptr);
    QStringList rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList columns;
        // Reading each column by its byte length keeps text after an embedded NUL, and the NUL is
        // then written as "<NUL>" to match the expected listings.
        for (int i = 0; i < 4; ++i)
            columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                         sqlite3_column_bytes(stmt, i))
                           .replace(QChar(0), QStringLiteral("<NUL>"));
        rows << columns.join(QLatin1Char('|'));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The rows with the changes "N=row" (row N reads so) and "N=" (row N is gone).
QStringList registerWith(QStringList rows, const QStringList& changes) {
    // Changes are applied before any row is removed, so every N counts positions in the unchanged
    // list. For example, {"0=", "2=Comet|Orion|Unknown|"} rewrites row 2 and then drops row 0.
    for (const QString& change : changes) {
        const qsizetype at = change.indexOf(QLatin1Char('='));
        rows[change.left(at).toInt()] = change.mid(at + 1);
    }
    // Rows emptied by an "N=" change are removed here, after all the changes.
    rows.removeAll(QString());
    return rows;
}

QStringList olderSpellingsWith(const QStringList& changes) {
    return registerWith(kOlderSpellings, changes);
}

// The whole rows (registerRows()) of `before` but those that the changes name, each still stored as it was.
QStringList rowsNotIn(const QStringList& before, const QStringList& changes) {
    // Named rows are cleared rather than removed so that the indexes of later changes still point
    // at their own rows. The cleared entries are dropped at the end.
    QStringList kept = before;
    for (const QString& change : changes)
        kept[change.left(change.indexOf(QLatin1Char('='))).toInt()].clear();
    kept.removeAll(QString());
    return kept;
}

// The register of shared_name_keys.sql, as names() shows it.
const QStringList kSharedKeys = {QStringLiteral("Étoile|Unknown|Unknown|Bay"),
                                 QStringLiteral("zzzzzÉtoile|Unknown|Étoile|Bay"),
                                 QStringLiteral("ÉTOILE|Unknown|Unknown|Bay"),
                                 QStringLiteral("zzzzzÉTOILE|Unknown|ÉTOILE|Bay"),
                                 QStringLiteral("Little Star|Unknown|Étoile|Chestnut"),
                                 QStringLiteral("zzzzzLittle Star|Little Star|Unknown|Chestnut"),
                                 QStringLiteral("Big Star|Unknown|ÉTOILE|Chestnut"),
                                 QStringLiteral("zzzzzBig Star|Unknown|Big Star|Chestnut"),
                                 QStringLiteral("Odd Star|Unknown|étoile|Chestnut"),
                                 QStringLiteral("zzzzzOdd Star|Unknown|Odd Star|Chestnut"),
                                 QStringLiteral("Ghost|Unknown|Unknown|Grey"),
                                 QStringLiteral("zzzzzGhost|Ghost|Unknown|Grey"),
                                 QStringLiteral("zzzzzGhost|Unknown|Unknown|Grey"),
                                 QStringLiteral("zzzzzzzzzzGhost|zzzzzGhost|Unknown|Grey"),
                                 QStringLiteral("Phantom|Ghost|Unknown|Black"),
                                 QStringLiteral("zzzzzPhantom|Unknown|Phantom|Black"),
                                 QStringLiteral("Wraith|zzzzzGhost|Unknown|Black"),
                                 QStringLiteral("zzzzzWraith|Unknown|Wraith|Black")};

// One row of a data table for a register made by this build and one for a register of an earlier build.
template <typename... Values> void addBothBuilds(const char* name, const Values&... values) {
    // Registers this build's row before the earlier build's, with the bool first and then each
    // value streamed in turn. The data function must therefore declare "earlier" as its first
    // column and then columns in the order of the values. For example, "delete Ghost" becomes the
    // rows "delete Ghost, this build" and "delete Ghost, earlier build".
    for (const bool earlier : {false, true})
        ((QTest::addRow("%s, %s", name, earlier ? "earlier build" : "this build") << earlier)
         << ... << values);
}

// Storm King's ten values in loadForEdit order: reg, breed, colour, owner, height, markings,
// birthdate, nickname, awards, picture.
const QStringList kStormKing = {QStringLiteral("SK-1"),          QStringLiteral("Arabian"),
                                QStringLiteral("Bay"),           QStringLiteral("Ann Lee"),
                                QStringLiteral("15.2 hh"),       QStringLiteral("Star"),
                                QStringLiteral("1999"),          QStringLiteral("Stormy"),
                                QStringLiteral("Champion 2001"), QStringLiteral("/pictures/storm.jpg")};

} // namespace

class PedigreeEditsTest : public QObject {
    Q_OBJECT
private slots:
    void editStallion();
    void rename_data();
    void rename();
    void fieldWithoutValueTakesTheEdit();
    void deleteStallion();
    void statementsUseIndexes();
    void editMatchesNamesAsTheSeek_data();
    void editMatchesNamesAsTheSeek();
    void deletionMatchesNamesAsTheSeek_data();
    void deletionMatchesNamesAsTheSeek();
    void horseGoneMeanwhile_data();
    void horseGoneMeanwhile();
    void horsesSharingANameKeyEditedApart_data();
    void horsesSharingANameKeyEditedApart();
    void horseBesideAHorseNamedAsItsCompanion_data();
    void horseBesideAHorseNamedAsItsCompanion();
};

// A stallion renamed, with a new registration number, colour and owner, his companion disagreeing on
// the colour.
void PedigreeEditsTest::editStallion() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
    // writeEdit takes no arguments, so it finds the file through gDatabasePath and takes every
    // value from the globals.
    gDatabasePath = folder.databasePath();
    // Loads every field with its old value equal to its new one, then changes the name, reg,
    // colour, owner and picture.
    loadForEdit(QStringLiteral("Storm King"), kStormKing);
    gName = QStringLiteral("Storm Prince");
    gRegNew = QStringLiteral("SK-2");
    gColor = QStringLiteral("Grey");
    gOwner = QStringLiteral("Cy Moor");
    gPicture = QStringLiteral("Unknown");
    gEdit = QStringLiteral("Edit");

    // Running the edit returns true once the edit is written.
    QVERIFY(editing::writeEdit());

    QCOMPARE(attributes(folder, QStringLiteral("Storm Prince")),
             QStringLiteral("SK-2|Arabian|Grey|Cy Moor|15.2 hh|Star|1999|Stormy|Champion 2001|Unknown|Sire"));
    // The companion keeps its own colour; the fields that agreed take the new values.
    QCOMPARE(
        attributes(folder, QStringLiteral("zzzzzStorm Prince")),
        QStringLiteral("SK-2|Arabian|Dark Bay|Cy Moor|15.2 hh|Star|1999|Stormy|Champion 2001|Unknown|Sire"));
    // Both foals' links and the companion's own sire link now carry the new name.
    QCOMPARE(rowsNaming(folder, QStringLiteral("Storm Prince")),
             (QStringList{QStringLiteral("Storm Child|Storm Prince|Wren"),
                          QStringLiteral("Storm Prince|Old Thunder|Misty Lady"),
                          QStringLiteral("Stormy Day|Storm Prince|Unknown"),
                          QStringLiteral("zzzzzStorm Prince|Storm Prince|Unknown")}));
    QCOMPARE(rowsNaming(folder, QStringLiteral("Storm King")), QStringList());
    // Storm Kingdom begins with the old name but is a different name, so its record, companion and
    // foal's link are left alone.
    QCOMPARE(rowsNaming(folder, QStringLiteral("Storm Kingdom")),
             (QStringList{QStringLiteral("Lone Star|Storm Kingdom|Wren"),
                          QStringLiteral("Storm Kingdom|Unknown|Wren"),
                          QStringLiteral("zzzzzStorm Kingdom|Storm Kingdom|Unknown")}));
    // A rename rewrites rows in place, so the count stays at 17.
    QCOMPARE(querySql(folder.databasePath(), QStringLiteral("SELECT count(*) FROM Pedigree")),
             QStringList{QStringLiteral("17")});

    // On success writeEdit clears both registration numbers and sets gEdit to "No". It leaves
    // gName, the new values and gSubjectName, which still holds the name loaded for the edit.
    QCOMPARE(gRegOld, QString());
    QCOMPARE(gRegNew, QString());
    QCOMPARE(gEdit, QStringLiteral("No"));
    QCOMPARE(gName, QStringLiteral("Storm Prince"));
    QCOMPARE(gSubjectName, QStringLiteral("Storm King"));
    QCOMPARE(gColor, QStringLiteral("Grey"));
    QCOMPARE(gPicture, QStringLiteral("Unknown"));
}

void PedigreeEditsTest::rename_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows"); // every row that names the new name afterwards
    QTest::newRow("mare") << QStringLiteral("Wren") << QStringLiteral("Jenny Wren")
                          << QStringList{QStringLiteral("Jenny Wren|Unknown|Unknown"),
                                         QStringLiteral("Lone Star|Storm Kingdom|Jenny Wren"),
                                         QStringLiteral("Storm Child|Storm King|Jenny Wren"),
                                         QStringLiteral("Storm Kingdom|Unknown|Jenny Wren"),
                                         QStringLiteral("zzzzzJenny Wren|Unknown|Jenny Wren")};
    // Quotes, a semicolon and a comment marker in the new name must be stored as plain text in the
    // record, the companion and both links.
    QTest::newRow("quotes and apostrophes")
        << QStringLiteral("Stormy Day") << QStringLiteral("O'Hara's \"Day\"; -- x")
        << QStringList{QStringLiteral("Grandchild|O'Hara's \"Day\"; -- x|Storm Child"),
                       QStringLiteral("O'Hara's \"Day\"; -- x|Storm King|Unknown"),
                       QStringLiteral("zzzzzO'Hara's \"Day\"; -- x|O'Hara's \"Day\"; -- x|Unknown")};
    // Lone Star has no companion record, so the rename touches only the one row.
    QTest::newRow("without companion") << QStringLiteral("Lone Star") << QStringLiteral("Lone Comet")
                                       << QStringList{QStringLiteral("Lone Comet|Storm Kingdom|Wren")};
}

void PedigreeEditsTest::rename() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
    gDatabasePath = folder.databasePath();
    // The old values come from the stored record, so every field the edit compares against matches
    // what the file holds.
    const QString before = attributes(folder, from);
    QStringList values = before.split(QLatin1Char('|'));
    // loadForEdit takes ten values and Sex is the eleventh column, so it is dropped.
    values.removeLast(); // Sex
    // A field without a value is loaded as an empty string, as the program loads it.
    for (QString& v : values)
        v.replace(QStringLiteral("<null>"), QString());
    loadForEdit(from, values);
    gName = to;

    QVERIFY(editing::writeEdit());

    QCOMPARE(rowsNaming(folder, to), rows);
    QCOMPARE(rowsNaming(folder, from), QStringList());
    // Fields without a value were loaded as "" and written back over themselves.
    QCOMPARE(attributes(folder, to), QString(before).replace(QStringLiteral("<null>"), QString()));
    // The rename neither adds nor removes rows: the count stays at 17.
    QCOMPARE(querySql(folder.databasePath(), QStringLiteral("SELECT count(*) FROM Pedigree")),
             QStringList{QStringLiteral("17")});
}

// A field that an older file left without a value is loaded as "" and takes the value typed for it.
void PedigreeEditsTest::fieldWithoutValueTakesTheEdit() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
    gDatabasePath = folder.databasePath();
    // Only the reg is given, so every other field is loaded as "" for both old and new values.
    loadForEdit(QStringLiteral("Stormy Day"), {QStringLiteral("SD-1")});
    // Colour and breed get new values against an old value of "", which the stored field without a
    // value must still accept.
    gColor = QStringLiteral("Roan");
    gBreed = QStringLiteral("Unknown");

    QVERIFY(editing::writeEdit());

    // LIKE '%Stormy Day' picks the record and its companion. Both must show the new colour and
    // breed and the unchanged reg, while the owner stays empty.
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT prodogy, reg, breed, Color, Owner FROM Pedigree "
                                     "WHERE prodogy LIKE '%Stormy Day' ORDER BY prodogy")),
             (QStringList{QStringLiteral("Stormy Day|SD-1|Unknown|Roan|"),
                          QStringLiteral("zzzzzStormy Day|SD-1|Unknown|Roan|")}));
}

void PedigreeEditsTest::deleteStallion() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
    // deleteFromAllPedigrees works on an open database passed in, not on gDatabasePath; the same
    // connection serves every deletion below.
    db::Database database = records::openDatabase(folder.databasePath());

    QCOMPARE(editing::deleteFromAllPedigrees(database, QStringLiteral("Storm King")),
             editing::Deletion::Done);

    // No row names Storm King any more: the record and companion are gone, and his foals' links
    // now read "Unknown".
    QCOMPARE(rowsNaming(folder, QStringLiteral("Storm King")), QStringList());
    QCOMPARE(
        querySql(folder.databasePath(),
                 QStringLiteral("SELECT prodogy, sire, dam FROM Pedigree WHERE prodogy IN "
                                "('Storm Child', 'Stormy Day', 'Storm Kingdom') ORDER BY prodogy")),
        (QStringList{QStringLiteral("Storm Child|Unknown|Wren"), QStringLiteral("Storm Kingdom|Unknown|Wren"),
                     QStringLiteral("Stormy Day|Unknown|Unknown")}));
    // The count falls from 17 to 15, which is his record and his companion.
    QCOMPARE(querySql(folder.databasePath(), QStringLiteral("SELECT count(*) FROM Pedigree")),
             QStringList{QStringLiteral("15")});

    // A horse that is nobody's parent and has no companion record, then the last rows of all.
    QCOMPARE(editing::deleteFromAllPedigrees(database, QStringLiteral("Lone Star")), editing::Deletion::Done);
    // prodogy < 'zzzzz' selects only the non-companion records of the remaining rows.
    const QStringList rest = querySql(folder.databasePath(),
                                      QStringLiteral("SELECT prodogy FROM Pedigree WHERE prodogy < 'zzzzz'"));
    QCOMPARE(rest.size(), 7);
    // Each remaining horse is deleted in turn; all deletions but the seventh and last report Done,
    // and that one reports RegisterEmpty.
    for (int i = 0; i < rest.size(); ++i)
        QCOMPARE(editing::deleteFromAllPedigrees(database, rest[i]),
                 i == rest.size() - 1 ? editing::Deletion::RegisterEmpty : editing::Deletion::Done);
    database.close();
}

// The rename and the deletion select their rows through an index or by rowid, never by reading the
// whole table.
void PedigreeEditsTest::statementsUseIndexes() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("edit_family.sql")});
    // The seek of a name spelled otherwise than the first row of its key, and the sire and dam lists'
    // pages, read from a name key on.
    QStringList statements =
        editing::editStatements() + editing::deleteStatements() + editing::insertStatements() +
        QStringList{QStringLiteral("SELECT rowid, * FROM \"Pedigree\" WHERE namekey(\"prodogy\") "
                                   "= ?1 AND +\"prodogy\" = ?2 COLLATE BINARY ORDER BY rowid "
                                   "LIMIT 1")};
    // The sire and dam list sources are checked as read page by page from a name key on, with a
    // LIMIT like the one a page read carries.
    for (const bool sire : {true, false}) {
        QString page = records::parentListSource(sire);
        const QString field = sire ? QStringLiteral("sire") : QStringLiteral("dam");
        // The page's condition joins the list's own, before its grouping, as the data source adds it.
        page.replace(QStringLiteral(" GROUP BY "),
                     QStringLiteral(" AND namekey(%1) >= ?1 GROUP BY ").arg(field));
        statements << page + QStringLiteral(" LIMIT 201");
    }
    // Each statement's EXPLAIN QUERY PLAN rows are joined into one text, which is also printed
    // when a check fails.
    for (const QString& sql : statements) {
        const QString plan = querySql(folder.databasePath(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql)
                                 .join(QLatin1Char('\n'));
        // The plan must name an index, a covering index or the integer primary key.
        QVERIFY2(plan.contains(QLatin1String("USING INDEX")) ||
                     plan.contains(QLatin1String("USING COVERING INDEX")) ||
                     plan.contains(QLatin1String("USING INTEGER PRIMARY KEY")),
                 qPrintable(sql + QLatin1Char('\n') + plan));
        // A plan that scans any table fails, even when another of its steps uses an index.
        QVERIFY2(!plan.contains(QLatin1String("SCAN")), qPrintable(sql + QLatin1Char('\n') + plan));
    }
}

// A rename or an edit reaches every row that names the horse by the engine's name key, as the seek
// finds it, and no other: links spelled in another letter case, letters with diacritics included; a
// name that goes on after a NUL; a record named "Unknown", renamed without the links that stand for a
// missing parent, but for its companion record's link to it.
void PedigreeEditsTest::editMatchesNamesAsTheSeek_data() {
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("reg");
    QTest::addColumn<QString>("oldColor");
    QTest::addColumn<QString>("newColor");
    QTest::addColumn<QStringList>("changes");
    // Rows 0 and 1 are the record and companion, renamed and recoloured to Grey. Rows 2 and 4 are
    // the dam links spelled "étoile filante" and "ÉTOILE FILANTE", and both take the new name. The
    // Orion rows, 5 and 6, stay as stored.
    const QStringList morningStar = {QStringLiteral("0=Morning Star|Unknown|Unknown|Grey"),
                                     QStringLiteral("1=zzzzzMorning Star|Unknown|Morning Star|Grey"),
                                     QStringLiteral("2=Comet|Orion|Morning Star|"),
                                     QStringLiteral("4=Nova|Unknown|Morning Star|")};
    const QString reg = QStringLiteral("EF-1");
    const QString bay = QStringLiteral("Bay");
    const QString grey = QStringLiteral("Grey");
    addBothBuilds("rename from the record's spelling", QStringLiteral("Étoile Filante"),
                  QStringLiteral("Morning Star"), reg, bay, grey, morningStar);
    // Starting from a link's lower-case spelling must reach the same rows with the same result as
    // starting from the record's spelling.
    addBothBuilds("rename from a link's spelling", QStringLiteral("étoile filante"),
                  QStringLiteral("Morning Star"), reg, bay, grey, morningStar);
    // Renaming to the record's own spelling keeps the record's name, but the two links spelled
    // otherwise take that spelling, and the colour still changes.
    addBothBuilds("colour, name as the record spells it", QStringLiteral("ÉTOILE FILANTE"),
                  QStringLiteral("Étoile Filante"), reg, bay, grey,
                  QStringList{QStringLiteral("0=Étoile Filante|Unknown|Unknown|Grey"),
                              QStringLiteral("1=zzzzzÉtoile Filante|Unknown|Étoile Filante|Grey"),
                              QStringLiteral("2=Comet|Orion|Étoile Filante|"),
                              QStringLiteral("4=Nova|Unknown|Étoile Filante|")});
    // The NUL is part of the name, so "Ab\0a" reaches row 7 and Foal A's link but leaves "Ab\0b"
    // (row 8) and Foal B alone.
    addBothBuilds("a NUL in the name", QStringLiteral("Ab") + QChar(0) + QStringLiteral("a"),
                  QStringLiteral("Ab Alpha"), QStringLiteral("A-1"), QString(), QString(),
                  QStringList{QStringLiteral("7=Ab Alpha|Unknown|Unknown|"),
                              QStringLiteral("9=Foal A|Ab Alpha|Unknown|")});
    // Rows 11 and 12 are renamed, including the companion's sire link to its record. The "Unknown"
    // links in other rows stand for missing parents and stay.
    addBothBuilds("a record named Unknown", QStringLiteral("Unknown"), QStringLiteral("Real Name"),
                  QStringLiteral("U-1"), QString(), QString(),
                  QStringList{QStringLiteral("11=Real Name|Unknown|Unknown|"),
                              QStringLiteral("12=zzzzzReal Name|Real Name|Unknown|")});
}

void PedigreeEditsTest::editMatchesNamesAsTheSeek() {
    QFETCH(bool, earlier);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, reg);
    QFETCH(QString, oldColor);
    QFETCH(QString, newColor);
    QFETCH(QStringList, changes);
    ProgramFolder folder;
    // makeDatabaseOfBuild builds the same register as this build's file or as an earlier build's,
    // as the row's bool selects.
    makeDatabaseOfBuild(folder, earlier, {QStringLiteral("older_spellings.sql")});
    gDatabasePath = folder.databasePath();
    // Reg, an empty breed and the old colour. In the NUL and Unknown rows both colours are empty,
    // so only the name changes there.
    loadForEdit(from, {reg, QString(), oldColor});
    gName = to;
    gColor = newColor;

    QVERIFY(editing::writeEdit());

    QCOMPARE(names(folder), olderSpellingsWith(changes));
}

// A deletion likewise: every link that the seek would follow becomes "Unknown".
void PedigreeEditsTest::deletionMatchesNamesAsTheSeek_data() {
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("changes");
    // The record and companion of Étoile Filante are removed, and both dam links, each spelled
    // differently, become "Unknown".
    const QStringList etoile = {QStringLiteral("0="), QStringLiteral("1="),
                                QStringLiteral("2=Comet|Orion|Unknown|"),
                                QStringLiteral("4=Nova|Unknown|Unknown|")};
    addBothBuilds("the record's spelling", QStringLiteral("Étoile Filante"), etoile);
    addBothBuilds("a link's spelling", QStringLiteral("étoile filante"), etoile);
    addBothBuilds("a NUL in the name", QStringLiteral("Ab") + QChar(0) + QStringLiteral("a"),
                  QStringList{QStringLiteral("7="), QStringLiteral("9=Foal A|Unknown|Unknown|")});
    // Deleting "UNKNOWN" removes the rows named "Unknown" and its companion, reaching them through
    // the name key despite the letter case. The links that stand for a missing parent stay as they
    // were.
    addBothBuilds("a record named Unknown", QStringLiteral("UNKNOWN"),
                  QStringList{QStringLiteral("11="), QStringLiteral("12=")});
}

void PedigreeEditsTest::deletionMatchesNamesAsTheSeek() {
    QFETCH(bool, earlier);
    QFETCH(QString, name);
    QFETCH(QStringList, changes);
    ProgramFolder folder;
    makeDatabaseOfBuild(folder, earlier, {QStringLiteral("older_spellings.sql")});
    db::Database database = records::openDatabase(folder.databasePath());

    // The connection is closed before names() opens the file on its own.
    QCOMPARE(editing::deleteFromAllPedigrees(database, name), editing::Deletion::Done);

    database.close();
    QCOMPARE(names(folder), olderSpellingsWith(changes));
}

// Two copies of the program: while this one holds Wren on its chart (a record set standing on her row),
// the other renames or deletes her. This one's edit or deletion then finds no row of hers, says so by
// its result and writes nothing.
void PedigreeEditsTest::horseGoneMeanwhile_data() {
    QTest::addColumn<bool>("otherRenames");
    QTest::addColumn<bool>("thisDeletes");
    QTest::newRow("renamed, then edited") << true << false;
    QTest::newRow("renamed, then deleted") << true << true;
    QTest::newRow("deleted, then edited") << false << false;
    QTest::newRow("deleted, then deleted") << false << true;
}

void PedigreeEditsTest::horseGoneMeanwhile() {
    QFETCH(bool, otherRenames);
    QFETCH(bool, thisDeletes);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
    gDatabasePath = folder.databasePath();
    // openDatabase is called without a path here, after gDatabasePath has been set.
    db::Database click = records::openDatabase();
    // The record set is left positioned on Wren's row through the prodogy index, like the chart
    // click, and stays open until the end of the test.
    db::Recordset table = click.openTable(records::kPedigree);
    table.setIndex(records::kProdogyIndex);
    table.seek(QStringLiteral("="), QStringLiteral("Wren"));
    QVERIFY(!table.noMatch());
    editing::loadForEdit(table); // as the click loads her before the horse dialog opens
    // The reg is left unchanged, so the only edits this copy attempts are the name and the colour.
    gRegNew = gRegOld;
    {
        // A second connection stands for the other copy of the program, and is closed before this
        // copy acts.
        db::Database other = records::openDatabase();
        if (otherRenames) {
            editing::HorseEdit rename;
            rename.oldName = QStringLiteral("Wren");
            rename.newName = QStringLiteral("Jenny Wren");
            QVERIFY(editing::applyEdit(other, rename));
        } else {
            QCOMPARE(editing::deleteFromAllPedigrees(other, QStringLiteral("Wren")), editing::Deletion::Done);
        }
        other.close();
    }
    // A snapshot of the register as the other copy left it, against which this copy must change
    // nothing.
    const QStringList afterOther = registerRows(folder);

    if (thisDeletes) {
        db::Database database = records::openDatabase();
        // With no row of Wren left, the deletion reports HorseGone instead of Done.
        QCOMPARE(editing::deleteFromAllPedigrees(database, QStringLiteral("Wren")),
                 editing::Deletion::HorseGone);
        database.close();
    } else {
        gSubjectName = QStringLiteral("Wren");
        gName = QStringLiteral("Wren Too");
        gColor = QStringLiteral("Grey");
        gEdit = QStringLiteral("Edit");
        // The edit reports failure, and unlike a success it leaves gEdit as "Edit" and gRegOld at
        // Wren's loaded reg.
        QVERIFY(!editing::writeEdit());
        QCOMPARE(gEdit, QStringLiteral("Edit"));
        QCOMPARE(gRegOld, QStringLiteral("W-7"));
    }

    QCOMPARE(registerRows(folder), afterOther);
    // The record set is closed before the connection it was opened on.
    table.close();
    click.close();
}

// An older file's two mares of one name key, and a horse named as the stallion Ghost's companion record:
// an edit or a deletion of one changes its own two records and the links spelled exactly as its name,
// and leaves every row of the other horse, and a link spelled as neither, exactly as stored.
void PedigreeEditsTest::horsesSharingANameKeyEditedApart_data() {
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<QString>("horse");
    QTest::addColumn<QString>("newName"); // "" for a deletion
    QTest::addColumn<QString>("reg");
    QTest::addColumn<QString>("oldColor");
    QTest::addColumn<QString>("newColor");
    QTest::addColumn<QStringList>("changes");
    const QString etoile = QStringLiteral("Étoile");
    const QString capitals = QStringLiteral("ÉTOILE");
    const QString ghost = QStringLiteral("Ghost");
    const QString named = QStringLiteral("zzzzzGhost");
    const QString bay = QStringLiteral("Bay");
    const QString grey = QStringLiteral("Grey");
    const QString white = QStringLiteral("White");
    const QString none;
    // Recolouring Étoile changes only rows 0 and 1. The other mare's rows 2 and 3, and Odd Star's
    // link spelled "étoile", keep their values although they share the name key.
    addBothBuilds("recolour Étoile", etoile, etoile, QStringLiteral("E-1"), bay, grey,
                  QStringList{"0=Étoile|Unknown|Unknown|Grey", "1=zzzzzÉtoile|Unknown|Étoile|Grey"});
    addBothBuilds("recolour ÉTOILE", capitals, capitals, QStringLiteral("E-2"), bay, grey,
                  QStringList{"2=ÉTOILE|Unknown|Unknown|Grey", "3=zzzzzÉTOILE|Unknown|ÉTOILE|Grey"});
    // Only Little Star's link, spelled exactly "Étoile", follows the rename. Odd Star's "étoile"
    // matches neither mare exactly and stays.
    addBothBuilds("rename Étoile", etoile, QStringLiteral("Morning Star"), QStringLiteral("E-1"), bay, bay,
                  QStringList{"0=Morning Star|Unknown|Unknown|Bay",
                              "1=zzzzzMorning Star|Unknown|Morning Star|Bay",
                              "4=Little Star|Unknown|Morning Star|Chestnut"});
    addBothBuilds("rename ÉTOILE", capitals, QStringLiteral("Evening Star"), QStringLiteral("E-2"), bay, bay,
                  QStringList{"2=Evening Star|Unknown|Unknown|Bay",
                              "3=zzzzzEvening Star|Unknown|Evening Star|Bay",
                              "6=Big Star|Unknown|Evening Star|Chestnut"});
    addBothBuilds("delete Étoile", etoile, none, none, none, none,
                  QStringList{"0=", "1=", "4=Little Star|Unknown|Unknown|Chestnut"});
    addBothBuilds("delete ÉTOILE", capitals, none, none, none, none,
                  QStringList{"2=", "3=", "6=Big Star|Unknown|Unknown|Chestnut"});
    // Ghost's rows are 10 and 11, and Phantom's link (row 14) follows him. The horse named
    // zzzzzGhost (row 12), its companion (row 13) and Wraith's link to it (row 16) must stay.
    addBothBuilds("rename and recolour Ghost", ghost, QStringLiteral("Spectre"), QStringLiteral("G-1"), grey,
                  white,
                  QStringList{"10=Spectre|Unknown|Unknown|White", "11=zzzzzSpectre|Spectre|Unknown|White",
                              "14=Phantom|Spectre|Unknown|Black"});
    addBothBuilds("delete Ghost", ghost, none, none, none, none,
                  QStringList{"10=", "11=", "14=Phantom|Unknown|Unknown|Black"});
    // The reverse case: the horse named zzzzzGhost changes rows 12, 13 and 16, while Ghost's
    // companion row 11, which has the same name, stays.
    addBothBuilds("rename and recolour the horse zzzzzGhost", named, QStringLiteral("Banshee"),
                  QStringLiteral("G-1"), grey, white,
                  QStringList{"12=Banshee|Unknown|Unknown|White", "13=zzzzzBanshee|Banshee|Unknown|White",
                              "16=Wraith|Banshee|Unknown|Black"});
    addBothBuilds("delete the horse zzzzzGhost", named, none, none, none, none,
                  QStringList{"12=", "13=", "16=Wraith|Unknown|Unknown|Black"});
}

void PedigreeEditsTest::horsesSharingANameKeyEditedApart() {
    QFETCH(bool, earlier);
    QFETCH(QString, horse);
    QFETCH(QString, newName);
    QFETCH(QString, reg);
    QFETCH(QString, oldColor);
    QFETCH(QString, newColor);
    QFETCH(QStringList, changes);
    ProgramFolder folder;
    makeDatabaseOfBuild(folder, earlier, {QStringLiteral("shared_name_keys.sql")});
    // The stored listing must match before any change, so a later difference can only come from
    // the edit or deletion.
    QCOMPARE(names(folder), kSharedKeys); // this build's name index holds them as well
    const QStringList before = registerRows(folder);
    db::Database database = records::openDatabase(folder.databasePath());

    // An empty new name marks a deletion row.
    if (newName.isEmpty()) {
        QCOMPARE(editing::deleteFromAllPedigrees(database, horse), editing::Deletion::Done);
    } else {
        editing::HorseEdit edit;
        edit.oldName = horse;
        edit.newName = newName;
        // Each field is given as column, new value, old value; the reg is passed as both, so only
        // the colour can change.
        edit.fields = {{QStringLiteral("reg"), reg, reg}, {QStringLiteral("Color"), newColor, oldColor}};
        QVERIFY(editing::applyEdit(database, edit));
    }

    database.close();
    QCOMPARE(names(folder), registerWith(kSharedKeys, changes));
    const QStringList after = registerRows(folder);
    // Every row the changes do not name must still be present whole in the register, so columns
    // that names() does not show are checked too.
    for (const QString& row : rowsNotIn(before, changes))
        QVERIFY2(after.contains(row), qPrintable(row));
}

// A stallion without a companion record beside a horse named as that record would be: his edit and his
// deletion touch his own record and his foal's link, never the other horse.
void PedigreeEditsTest::horseBesideAHorseNamedAsItsCompanion_data() {
    QTest::addColumn<QString>("newName"); // "" for a deletion
    QTest::addColumn<QStringList>("changes");
    // Ghost's record is row 0 and Phantom's link to him is row 3. zzzzzGhost (row 1) is a separate
    // horse, not his companion, so his edit must not reach it.
    QTest::newRow("rename and recolour")
        << QStringLiteral("Spectre")
        << QStringList{"0=Spectre|Unknown|Unknown|White", "3=Phantom|Spectre|Unknown|Black"};
    QTest::newRow("delete") << QString() << QStringList{"0=", "3=Phantom|Unknown|Unknown|Black"};
}

void PedigreeEditsTest::horseBesideAHorseNamedAsItsCompanion() {
    QFETCH(QString, newName);
    QFETCH(QStringList, changes);
    // Rows 1 and 2 are a horse named as Ghost's companion would be and that horse's own companion;
    // Wraith (row 4) links to it.
    const QStringList stored = {
        QStringLiteral("Ghost|Unknown|Unknown|Grey"), QStringLiteral("zzzzzGhost|Unknown|Unknown|Grey"),
        QStringLiteral("zzzzzzzzzzGhost|zzzzzGhost|Unknown|Grey"),
        QStringLiteral("Phantom|Ghost|Unknown|Black"), QStringLiteral("Wraith|zzzzzGhost|Unknown|Black")};
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("companion_name_taken.sql")});
    QCOMPARE(names(folder), stored);
    db::Database database = records::openDatabase(folder.databasePath());

    if (newName.isEmpty()) {
        QCOMPARE(editing::deleteFromAllPedigrees(database, QStringLiteral("Ghost")), editing::Deletion::Done);
    } else {
        editing::HorseEdit edit;
        edit.oldName = QStringLiteral("Ghost");
        edit.newName = newName;
        // The old colour Grey matches Ghost's stored colour, so his record takes White.
        edit.fields = {{QStringLiteral("Color"), QStringLiteral("White"), QStringLiteral("Grey")}};
        QVERIFY(editing::applyEdit(database, edit));
    }

    database.close();
    QCOMPARE(names(folder), registerWith(stored, changes));
}

// The test opens no window, so QTEST_GUILESS_MAIN runs it with a core application only.
QTEST_GUILESS_MAIN(PedigreeEditsTest)
#include "tst_pedigreeedits.moc"
