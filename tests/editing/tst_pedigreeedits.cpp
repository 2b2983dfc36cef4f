#include "TestSupport.h"
#include "database/Records.h"
#include "editing/PedigreeEdits.h"
#include "shared/Globals.h"

#include <QTest>

namespace {

// The register's rows that name the horse, as "prodogy|sire|dam", in name order.
QStringList rowsNaming(const ProgramFolder& folder, const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return querySql(folder.databasePath(),
                    QStringLiteral("SELECT prodogy, sire, dam FROM Pedigree WHERE prodogy = '%1' OR "
                                   "prodogy = 'zzzzz%1' OR sire = '%1' OR dam = '%1' ORDER BY prodogy")
                        .arg(quoted));
}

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
    gSubjectName = name;
    gName = name;
    QString* news[] = {&gRegNew,   &gBreed,     &gColor,    &gOwner,  &gHeight,
                       &gMarkings, &gBirthdate, &gNickname, &gAwards, &gPicture};
    QString* olds[] = {&gRegOld,      &gBreedOld,     &gColorOld,    &gOwnerOld,  &gHeightOld,
                       &gMarkingsOld, &gBirthdateOld, &gNicknameOld, &gAwardsOld, &gPictureOld};
    for (int i = 0; i < 10; ++i)
        *news[i] = *olds[i] = values.value(i);
}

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
};

// A stallion renamed, with a new registration number, colour and owner, his companion disagreeing on
// the colour.
void PedigreeEditsTest::editStallion() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
    gDatabasePath = folder.databasePath();
    loadForEdit(QStringLiteral("Storm King"), kStormKing);
    gName = QStringLiteral("Storm Prince");
    gRegNew = QStringLiteral("SK-2");
    gColor = QStringLiteral("Grey");
    gOwner = QStringLiteral("Cy Moor");
    gPicture = QStringLiteral("Unknown");
    gEdit = QStringLiteral("Edit");

    QVERIFY(editing::writeEdit());

    QCOMPARE(attributes(folder, QStringLiteral("Storm Prince")),
             QStringLiteral("SK-2|Arabian|Grey|Cy Moor|15.2 hh|Star|1999|Stormy|Champion 2001|Unknown|Sire"));
    // The companion keeps its own colour; the fields that agreed take the new values.
    QCOMPARE(
        attributes(folder, QStringLiteral("zzzzzStorm Prince")),
        QStringLiteral("SK-2|Arabian|Dark Bay|Cy Moor|15.2 hh|Star|1999|Stormy|Champion 2001|Unknown|Sire"));
    QCOMPARE(rowsNaming(folder, QStringLiteral("Storm Prince")),
             (QStringList{QStringLiteral("Storm Child|Storm Prince|Wren"),
                          QStringLiteral("Storm Prince|Old Thunder|Misty Lady"),
                          QStringLiteral("Stormy Day|Storm Prince|Unknown"),
                          QStringLiteral("zzzzzStorm Prince|Storm Prince|Unknown")}));
    QCOMPARE(rowsNaming(folder, QStringLiteral("Storm King")), QStringList());
    QCOMPARE(rowsNaming(folder, QStringLiteral("Storm Kingdom")),
             (QStringList{QStringLiteral("Lone Star|Storm Kingdom|Wren"),
                          QStringLiteral("Storm Kingdom|Unknown|Wren"),
                          QStringLiteral("zzzzzStorm Kingdom|Storm Kingdom|Unknown")}));
    QCOMPARE(querySql(folder.databasePath(), QStringLiteral("SELECT count(*) FROM Pedigree")),
             QStringList{QStringLiteral("17")});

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
    QTest::newRow("quotes and apostrophes")
        << QStringLiteral("Stormy Day") << QStringLiteral("O'Hara's \"Day\"; -- x")
        << QStringList{QStringLiteral("Grandchild|O'Hara's \"Day\"; -- x|Storm Child"),
                       QStringLiteral("O'Hara's \"Day\"; -- x|Storm King|Unknown"),
                       QStringLiteral("zzzzzO'Hara's \"Day\"; -- x|O'Hara's \"Day\"; -- x|Unknown")};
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
    const QString before = attributes(folder, from);
    QStringList values = before.split(QLatin1Char('|'));
    values.removeLast(); // Sex
    for (QString& v : values)
        v.replace(QStringLiteral("<null>"), QString());
    loadForEdit(from, values);
    gName = to;

    QVERIFY(editing::writeEdit());

    QCOMPARE(rowsNaming(folder, to), rows);
    QCOMPARE(rowsNaming(folder, from), QStringList());
    // Fields without a value were loaded as "" and written back over themselves.
    QCOMPARE(attributes(folder, to), QString(before).replace(QStringLiteral("<null>"), QString()));
    QCOMPARE(querySql(folder.databasePath(), QStringLiteral("SELECT count(*) FROM Pedigree")),
             QStringList{QStringLiteral("17")});
}

// A field that an older file left without a value is loaded as "" and takes the value typed for it.
void PedigreeEditsTest::fieldWithoutValueTakesTheEdit() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
    gDatabasePath = folder.databasePath();
    loadForEdit(QStringLiteral("Stormy Day"), {QStringLiteral("SD-1")});
    gColor = QStringLiteral("Roan");
    gBreed = QStringLiteral("Unknown");

    QVERIFY(editing::writeEdit());

    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT prodogy, reg, breed, Color, Owner FROM Pedigree "
                                     "WHERE prodogy LIKE '%Stormy Day' ORDER BY prodogy")),
             (QStringList{QStringLiteral("Stormy Day|SD-1|Unknown|Roan|"),
                          QStringLiteral("zzzzzStormy Day|SD-1|Unknown|Roan|")}));
}

void PedigreeEditsTest::deleteStallion() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
    db::Database database = records::openDatabase(folder.databasePath());

    QCOMPARE(editing::deleteFromAllPedigrees(database, QStringLiteral("Storm King")),
             editing::Deletion::Done);

    QCOMPARE(rowsNaming(folder, QStringLiteral("Storm King")), QStringList());
    QCOMPARE(
        querySql(folder.databasePath(),
                 QStringLiteral("SELECT prodogy, sire, dam FROM Pedigree WHERE prodogy IN "
                                "('Storm Child', 'Stormy Day', 'Storm Kingdom') ORDER BY prodogy")),
        (QStringList{QStringLiteral("Storm Child|Unknown|Wren"), QStringLiteral("Storm Kingdom|Unknown|Wren"),
                     QStringLiteral("Stormy Day|Unknown|Unknown")}));
    QCOMPARE(querySql(folder.databasePath(), QStringLiteral("SELECT count(*) FROM Pedigree")),
             QStringList{QStringLiteral("15")});

    // A horse that is nobody's parent and has no companion record, then the last rows of all.
    QCOMPARE(editing::deleteFromAllPedigrees(database, QStringLiteral("Lone Star")), editing::Deletion::Done);
    const QStringList rest = querySql(folder.databasePath(),
                                      QStringLiteral("SELECT prodogy FROM Pedigree WHERE prodogy < 'zzzzz'"));
    QCOMPARE(rest.size(), 7);
    for (int i = 0; i < rest.size(); ++i)
        QCOMPARE(editing::deleteFromAllPedigrees(database, rest[i]),
                 i == rest.size() - 1 ? editing::Deletion::RegisterEmpty : editing::Deletion::Done);
    database.close();
}

// The rename and the deletion select their rows through an index, never by reading the whole table.
void PedigreeEditsTest::statementsUseIndexes() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("edit_family.sql")});
    const QStringList statements = editing::editStatements() + editing::deleteStatements();
    QCOMPARE(statements.size(), 28);
    for (const QString& sql : statements) {
        const QString plan = querySql(folder.databasePath(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql)
                                 .join(QLatin1Char('\n'));
        QVERIFY2(plan.contains(QLatin1String("USING INDEX")), qPrintable(sql + QLatin1Char('\n') + plan));
        QVERIFY2(!plan.contains(QLatin1String("SCAN")), qPrintable(sql + QLatin1Char('\n') + plan));
    }
}

QTEST_GUILESS_MAIN(PedigreeEditsTest)
#include "tst_pedigreeedits.moc"
