/*
 * Checks the main window's edit write (PedMain) and delete (PedDelete) against a fresh register
 * that each test builds from SQL scripts in a ProgramFolder. Each test sets the globals the way
 * the dialogs leave them, calls the write method, and checks the returned Written value, the
 * messages that ScriptedServices collected, the register's rows and the chart widgets. The fault
 * tests use injectFault to make one statement at a time fail; they require an error message,
 * register rows identical to a snapshot, and flags left as they were. The delete tests run once
 * with the large window layout and once with the small one.
 */
#include "ChartTestSupport.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "database/Records.h"
#include "platform/Colors.h"
#include "platform/Pointer.h"
#include "shared/Globals.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

const QString kUnknown = QStringLiteral("Unknown");
// Title that the large layout's lblPedTitle shows once no horse is loaded; only the large rows
// check it.
const QString kNoHorseTitle = QStringLiteral("Select Pedigree, Hypothetical Matings or Add");
// Box backgrounds counted through boxesOfColour: six yellow boxes before the repeated ancestor is
// deleted and none after it, and all 30 boxes light grey once the main horse is gone.
const QColor kYellow(0xFF, 0xFF, 0x80);
const QColor kLightGrey(0xC0, 0xC0, 0xC0);

// The edit folder: the family, and a record that names Wren as sire as well (an entry error of an
// older file), so that each statement of her rename and deletion changes a row.
void makeFamily(ProgramFolder& folder) {
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
    runSql(folder.databasePath(), QStringLiteral("INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex) "
                                                 "VALUES ('Odd Entry', 'Wren', 'Unknown', 'OE-1', 'Sire')"));
}

// Wren loaded for an edit, and every value changed in the dialog, her name too.
void editWren() {
    // Indexes of olds, news and oldVars must line up field for field (reg, breed, colour, owner,
    // height, markings, birthdate, nickname, awards, picture); each new value is the old one plus
    // " new", so gRegOld "W-7" gives gRegNew "W-7 new".
    const QStringList olds = {QStringLiteral("W-7"),
                              QStringLiteral("Morgan"),
                              QStringLiteral("Chestnut"),
                              QStringLiteral("Bo Ek"),
                              QStringLiteral("14.1 hh"),
                              QStringLiteral("Blaze"),
                              QStringLiteral("2001"),
                              QStringLiteral("Jenny"),
                              QStringLiteral("Best Mare 2004"),
                              QStringLiteral("/pictures/wren.jpg")};
    QString* news[] = {&gRegNew,   &gBreed,     &gColor,    &gOwner,  &gHeight,
                       &gMarkings, &gBirthdate, &gNickname, &gAwards, &gPicture};
    QString* oldVars[] = {&gRegOld,      &gBreedOld,     &gColorOld,    &gOwnerOld,  &gHeightOld,
                          &gMarkingsOld, &gBirthdateOld, &gNicknameOld, &gAwardsOld, &gPictureOld};
    // The bound of 10 is the length of all three arrays, so a new field needs an entry in each.
    for (int i = 0; i < 10; ++i) {
        *oldVars[i] = olds[i];
        *news[i] = olds[i] + QStringLiteral(" new");
    }
    // gSubjectName is the name the row has now and gName the one it gets, so the edit renames Wren
    // to Jenny Wren as well as changing every field.
    gSubjectName = QStringLiteral("Wren");
    gName = QStringLiteral("Jenny Wren");
    gEdit = QStringLiteral("Edit");
}

} // namespace

// Qt Test runs each private slot as one test; a slot named with _data supplies the rows for the
// slot of the same name without it.
class ChartEditsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void editFault_data();
    void editFault();
    void renameWhileAnotherConnectionHoldsTheRow();
    void layouts_data();
    // The three delete tests reuse the layout rows, so each one runs with the large and the small
    // window.
    void deleteRepeatedAncestor_data() { layouts_data(); }
    void deleteRepeatedAncestor();
    void deleteMainHorse_data() { layouts_data(); }
    void deleteMainHorse();
    void deleteLastHorse_data() { layouts_data(); }
    void deleteLastHorse();
    void deleteFault_data();
    void deleteFault();
};

// Flushes objects queued by deleteLater so that the windows of one test are gone before the next
// test starts.
void ChartEditsTest::cleanup() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ChartEditsTest::layouts_data() {
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << true;
    QTest::newRow("small") << false;
}

// A fault at each of the 24 statements in turn: the error is shown, the register is exactly as it was,
// and nothing is reset.
void ChartEditsTest::editFault_data() {
    QTest::addColumn<QString>("when");
    const QStringList fields = {QStringLiteral("reg"),       QStringLiteral("breed"),
                                QStringLiteral("Color"),     QStringLiteral("Owner"),
                                QStringLiteral("Height"),    QStringLiteral("markings"),
                                QStringLiteral("birthdate"), QStringLiteral("nickname"),
                                QStringLiteral("awards"),    QStringLiteral("Picture")};
    // k numbers the generated rows 1 to 20: ten fields times the two records, Wren then zzzzzWren.
    // For example, row 1 is "1: reg of Wren" with the condition "UPDATE OF reg ON Pedigree WHEN
    // OLD.prodogy = 'Wren'". Rows 21 to 24 continue that numbering by hand.
    int k = 0;
    for (const QString& field : fields) {
        for (const char* row : {"Wren", "zzzzzWren"}) {
            QTest::addRow("%d: %s of %s", ++k, qPrintable(field), row)
                << QStringLiteral("UPDATE OF %1 ON Pedigree WHEN OLD.prodogy = '%2'")
                       .arg(field, QLatin1String(row));
        }
    }
    // The link statements have no WHEN, so any update of a sire or dam column fails, including the
    // one on the Odd Entry row.
    QTest::newRow("21: sire links") << QStringLiteral("UPDATE OF sire ON Pedigree");
    QTest::newRow("22: dam links") << QStringLiteral("UPDATE OF dam ON Pedigree");
    QTest::newRow("23: horse record's name")
        << QStringLiteral("UPDATE OF prodogy ON Pedigree WHEN OLD.prodogy = 'Wren'");
    QTest::newRow("24: companion record's name")
        << QStringLiteral("UPDATE OF prodogy ON Pedigree WHEN OLD.prodogy = 'zzzzzWren'");
}

void ChartEditsTest::editFault() {
    QFETCH(QString, when);
    ProgramFolder folder;
    makeFamily(folder);
    // The fault goes in before the snapshot, and the snapshot is compared with the register after
    // the failed write.
    injectFault(folder, when);
    const QStringList before = registerRows(folder);
    ScriptedServices scripted;
    gDatabasePath = folder.databasePath();
    MainWindow w(true);
    editWren();

    // Failed means the edit did not commit; the checks below require one error message, an
    // untouched register, and globals left ready for another attempt.
    QCOMPARE(w.PedMain(), MainWindow::Written::Failed);

    QCOMPARE(scripted.messages.size(), 1);
    QVERIFY2(scripted.messages[0].text.contains(QLatin1String("injected fault")),
             qPrintable(scripted.messages[0].text));
    QCOMPARE(scripted.messages[0].style, 0);
    QCOMPARE(registerRows(folder), before);
    // gEdit, gRegOld and gRegNew keep their values, which is what lets the retry further down call
    // PedMain again without calling editWren again.
    QCOMPARE(gEdit, QStringLiteral("Edit"));
    QCOMPARE(gRegOld, QStringLiteral("W-7"));
    QCOMPARE(gRegNew, QStringLiteral("W-7 new"));
    QVERIFY(!pointer::isHourglass());

    // The same edit without the fault goes through whole.
    runSql(folder.databasePath(), QStringLiteral("DROP TRIGGER fault"));
    // The same globals now commit in full, which also shows that the failed attempt left nothing
    // half written.
    QCOMPARE(w.PedMain(), MainWindow::Written::Yes);
    // AND binds tighter than OR here: a row counts if it still names Wren as sire or dam, or if
    // its name ends in Wren but not in Jenny Wren. A count of 0 means both Wren and zzzzzWren were
    // renamed and every link follows the new name.
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT count(*) FROM Pedigree WHERE sire = 'Wren' OR dam = 'Wren' OR "
                                     "prodogy LIKE '%Wren' AND prodogy NOT LIKE '%Jenny Wren'")),
             QStringList{QStringLiteral("0")});
    // Two rows, the horse's record and the companion's, both carry the new reg and colour.
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT reg, Color FROM Pedigree WHERE prodogy LIKE '%Jenny Wren'")),
             (QStringList{QStringLiteral("W-7 new|Chestnut new"), QStringLiteral("W-7 new|Chestnut new")}));
}

// The caller's own connection stands on the horse's row while the rename commits on another; its record
// set then reads the new values and moves on.
void ChartEditsTest::renameWhileAnotherConnectionHoldsTheRow() {
    ProgramFolder folder;
    makeFamily(folder);
    ScriptedServices scripted;
    gDatabasePath = folder.databasePath();
    MainWindow w(false);
    // A second connection, opened directly through records, seeks Wren by the prodogy index and
    // reads her old colour before the edit.
    db::Database click = records::openDatabase();
    db::Recordset table = click.openTable(records::kPedigree);
    table.setIndex(records::kProdogyIndex);
    table.seek(QStringLiteral("="), QStringLiteral("Wren"));
    QVERIFY(!table.noMatch());
    QCOMPARE(table.text(QStringLiteral("Color")), QStringLiteral("Chestnut"));
    editWren();

    QCOMPARE(w.PedMain(), MainWindow::Written::Yes);

    QCOMPARE(scripted.messages.size(), 0);
    // The record set is not sought again, yet it reads the renamed row's new name and colour.
    QCOMPARE(table.text(QStringLiteral("prodogy")), QStringLiteral("Jenny Wren"));
    QCOMPARE(table.text(QStringLiteral("Color")), QStringLiteral("Chestnut new"));
    // Moving on from the renamed row still lands on a row with a name, so the cursor survives the
    // other connection's commit.
    table.moveNext();
    QVERIFY(!table.eof());
    QVERIFY(!table.text(QStringLiteral("prodogy")).isEmpty());
    // The record set is closed before its database.
    table.close();
    click.close();
}

void ChartEditsTest::deleteRepeatedAncestor() {
    QFETCH(bool, large);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
    ScriptedServices scripted;
    auto w = shownWindow(large);
    // Storm King fills two ancestor boxes, 2 and 4, so one delete has to clear both.
    QCOMPARE(w->txtPed->text(), QStringLiteral("Grandchild"));
    QCOMPARE(w->txt[2]->text(), QStringLiteral("Storm King"));
    QCOMPARE(w->txt[4]->text(), QStringLiteral("Storm King"));
    QCOMPARE(boxesOfColour(*w, kYellow), (QList<int>{2, 4, 6, 7, 10, 11}));
    // The main horse's first info label, kept to check that the delete leaves the main horse's
    // details alone.
    const QString owner = w->lblInfo[0]->text();
    gName = QStringLiteral("Storm King");
    // "txt" is the value these tests use for a delete chosen from an ancestor box; "ped" is used
    // for the main box.
    gDeleteFrom = QStringLiteral("txt");

    QCOMPARE(w->PedDelete(), MainWindow::Written::Yes);

    QCOMPARE(scripted.messages.size(), 0);
    QCOMPARE(w->txt[2]->text(), kUnknown);
    QCOMPARE(w->txt[4]->text(), kUnknown);
    QVERIFY(!texts(w->txt).contains(QStringLiteral("Storm King")));
    QCOMPARE(boxesOfColour(*w, kYellow), QList<int>());
    QCOMPARE(w->txtPed->text(), QStringLiteral("Grandchild"));
    QVERIFY(w->txtPed->isVisible());
    QCOMPARE(w->lblInfo[0]->text(), owner);
    // No row is left that is named Storm King (by LIKE suffix) or that names him as sire or dam.
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT count(*) FROM Pedigree WHERE prodogy LIKE '%Storm King' OR "
                                     "sire = 'Storm King' OR dam = 'Storm King'")),
             QStringList{QStringLiteral("0")});
    QVERIFY(!pointer::isHourglass());
}

void ChartEditsTest::deleteMainHorse() {
    QFETCH(bool, large);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
    // A 40 by 30 bitmap saved into the folder and set as Grandchild's Picture, so Image1 shows a
    // pixmap before the delete and must be cleared by it.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(folder.file(QStringLiteral("grandchild.bmp"))));
    runSql(folder.databasePath(),
           QStringLiteral("UPDATE Pedigree SET Picture = '%1' WHERE prodogy = 'Grandchild'")
               .arg(folder.file(QStringLiteral("grandchild.bmp"))));
    ScriptedServices scripted;
    auto w = shownWindow(large);
    QVERIFY(!w->Image1->pixmap().isNull());
    QCOMPARE(w->Text1[0]->text(), QStringLiteral("SD-1"));
    gName = QStringLiteral("Grandchild");
    gDeleteFrom = QStringLiteral("ped");

    QCOMPARE(w->PedDelete(), MainWindow::Written::Yes);

    QCOMPARE(scripted.messages.size(), 0);
    for (const QLabel* value : w->lblInfo)
        QCOMPARE(value->text(), kUnknown);
    // All 30 ancestor boxes end up empty and light grey.
    QCOMPARE(texts(w->txt), QStringList(30, QString()));
    QCOMPARE(boxesOfColour(*w, kLightGrey).size(), 30);
    QCOMPARE(w->Text1[0]->text(), QString());
    QCOMPARE(w->Text1[1]->text(), QString());
    QVERIFY(w->Text1[2]->isHidden());
    QVERIFY(w->txtPed->isHidden());
    // The main box is hidden but keeps its text, unlike deleteLastHorse, where the text is
    // cleared.
    QCOMPARE(w->txtPed->text(), QStringLiteral("Grandchild"));
    QVERIFY(w->Image1->pixmap().isNull());
    if (large)
        QCOMPARE(w->lblPedTitle->text(), kNoHorseTitle);
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT count(*) FROM Pedigree WHERE prodogy LIKE '%Grandchild'")),
             QStringList{QStringLiteral("0")});
}

void ChartEditsTest::deleteLastHorse() {
    QFETCH(bool, large);
    ProgramFolder folder;
    // A register with a single horse, so deleting it leaves the Pedigree table empty.
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("one_horse.sql")});
    ScriptedServices scripted;
    auto w = shownWindow(large);
    QCOMPARE(w->txtPed->text(), QStringLiteral("Current Horse"));
    QCOMPARE(w->txt[0]->text(), kUnknown);
    gName = QStringLiteral("Current Horse");
    gDeleteFrom = QStringLiteral("ped");

    QCOMPARE(w->PedDelete(), MainWindow::Written::Yes);

    // Emptying the main box refills the chart for a text without a record: from the pickers' prompts.
    QCOMPARE(scripted.messages.size(), 0);
    QCOMPARE(w->txt[0]->text(), QStringLiteral("Select a Sire"));
    QCOMPARE(w->txt[1]->text(), QStringLiteral("Select a Dam"));
    QVERIFY(!texts(w->txt).contains(QStringLiteral("Current Horse")));
    for (const QLineEdit* box : w->Text1)
        QCOMPARE(box->text(), QString());
    QCOMPARE(w->txtPed->text(), QString());
    QVERIFY(w->txtPed->isHidden());
    for (const QLabel* value : w->lblInfo)
        QCOMPARE(value->text(), kUnknown);
    if (large)
        QCOMPARE(w->lblPedTitle->text(), kNoHorseTitle);
    QCOMPARE(querySql(folder.databasePath(), QStringLiteral("SELECT count(*) FROM Pedigree")),
             QStringList{QStringLiteral("0")});
}

// A fault at each of the 4 statements in turn: the error is shown, the register and the chart stay
// exactly as they were.
void ChartEditsTest::deleteFault_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("1: sire links") << QStringLiteral("UPDATE OF sire ON Pedigree");
    QTest::newRow("2: dam links") << QStringLiteral("UPDATE OF dam ON Pedigree");
    QTest::newRow("3: horse record") << QStringLiteral("DELETE ON Pedigree WHEN OLD.prodogy = 'Wren'");
    QTest::newRow("4: companion record")
        << QStringLiteral("DELETE ON Pedigree WHEN OLD.prodogy = 'zzzzzWren'");
}

void ChartEditsTest::deleteFault() {
    QFETCH(QString, when);
    ProgramFolder folder;
    makeFamily(folder);
    ScriptedServices scripted;
    auto w = shownWindow(true);
    // Only the large layout is used; box 5 must show Wren before the fault is injected.
    QCOMPARE(w->txt[5]->text(), QStringLiteral("Wren"));
    // The fault goes in after the window has loaded, so loading the chart is not affected by it.
    injectFault(folder, when);
    const QStringList before = registerRows(folder);
    // The chart texts captured here must come back unchanged after the failed delete.
    const QStringList chart = texts(w->txt);
    gName = QStringLiteral("Wren");
    gDeleteFrom = QStringLiteral("txt");

    QCOMPARE(w->PedDelete(), MainWindow::Written::Failed);

    QCOMPARE(scripted.messages.size(), 1);
    QVERIFY2(scripted.messages[0].text.contains(QLatin1String("injected fault")),
             qPrintable(scripted.messages[0].text));
    QCOMPARE(registerRows(folder), before);
    QCOMPARE(texts(w->txt), chart);
    QVERIFY(!pointer::isHourglass());
}

QTEST_MAIN(ChartEditsTest)
#include "tst_chartedits.moc"
