/*
 * Tests the horse list that the Pedigree command shows and the picker lists beside it, driving
 * them with real mouse clicks through the helpers below. Each test builds a program folder with
 * the shipped or a scripted database and opens the main window with ScriptedServices, whose
 * recorded messages are checked. It then triggers mnuPedigree or mnuHypo and checks what the lists
 * hold, what a pick writes into the chart and which leftovers of earlier modes are cleared. The
 * cases cover an empty register, keys that must not change the choice, and rows added while the
 * window is open. They also cover the sort order of accented and non-Latin names, with companion
 * records kept out of every list.
 */
#include "ChartTestSupport.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "platform/Colors.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "platform/Windows.h"
#include "shared/Globals.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// The text that the list and the main box show while no horse is chosen.
const QString kSelect = QStringLiteral("Select A Horse");
// The text that every information label shows after the Pedigree command clears the horse.
const QString kUnknown = QStringLiteral("Unknown");

// Opens a list as the user does, with a click on it.
void openByClick(DataBoundList* list) {
    QTest::mouseClick(list, Qt::LeftButton, {}, list->rect().center());
    // The drop-down appears only after the event loop has run, so the check retries until it is
    // visible.
    QTRY_VERIFY(list->view()->isVisible());
}

// Picks a name as the user does: opens the drop-down and clicks the row.
void pickByClick(DataBoundList* list, const QString& name) {
    openByClick(list);
    QAbstractItemView* view = list->view();
    // A name that is not in the list fails the test, with that name as the message, before any
    // click is made.
    const int row = items(list).indexOf(name);
    QVERIFY2(row >= 0, qPrintable(name));
    const QModelIndex index = list->model()->index(row, 0);
    // Scrolls first so that visualRect gives a point inside the viewport even for rows far down
    // the list.
    view->scrollTo(index);
    // The drop-down ignores a release that comes within a double-click interval of the press that
    // opened it, timed by a coarse timer.
    QTest::qWait(QApplication::doubleClickInterval() * 3 / 2);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // The drop-down closing shows that the click was taken as a pick.
    QTRY_VERIFY(!view->isVisible());
}

} // namespace

class SelectHorseTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void emptyRegister_data();
    void emptyRegister();
    void commandShowsTheList_data();
    void commandShowsTheList();
    void pickShowsTheHorse_data();
    void pickShowsTheHorse();
    void keysChangeNothing();
    void listsShowWhatTheRegisterHoldsNow_data();
    void listsShowWhatTheRegisterHoldsNow();
    void namesWithDiacriticsListedInTheirPlace();
    void namesOfEveryAlphabetListed();
    void firstHorseAfterTheCompanionRecords_data();
    void firstHorseAfterTheCompanionRecords();
};

void SelectHorseTest::cleanup() {
    // Runs the deferred deletions left by the finished test before the next one begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SelectHorseTest::emptyRegister_data() {
    // Each case runs with the large and the small layout; only the large one has its title label
    // checked.
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << true;
    QTest::newRow("small") << false;
}

void SelectHorseTest::emptyRegister() {
    QFETCH(bool, large);
    ProgramFolder folder;
    // Only the options script is loaded, so the Pedigree register has no rows.
    folder.makeDatabase({QStringLiteral("options.sql")});
    ScriptedServices scripted;
    auto w = shownWindow(large);
    const QString title = large ? w->lblPedTitle->text() : QString();
    w->dbcboSire->show(); // as a hypothetical mating leaves it
    w->mnuPedigree->trigger();
    // Exactly one message is expected, and its style is compared as the number 48.
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text, QStringLiteral("There are no Pedigrees entered. Use ADD icon"));
    QCOMPARE(scripted.messages[0].style, 48);
    QCOMPARE(scripted.messages[0].title, QStringLiteral("No Pedigree records"));
    // The empty register also hides the sire picker, the main box, box 2 of Text1 and the list,
    // and it leaves all 30 chart boxes empty.
    QVERIFY(w->dbcboSire->isHidden());
    QVERIFY(w->txtPed->isHidden() && w->Text1[2]->isHidden());
    QVERIFY(w->DBCombo1->isHidden());
    QCOMPARE(texts(w->txt), QStringList(30, QString()));
    // The large window keeps the title it had before the command.
    if (large)
        QCOMPARE(w->lblPedTitle->text(), title);
}

void SelectHorseTest::commandShowsTheList_data() {
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << true;
    QTest::newRow("small") << false;
}

void SelectHorseTest::commandShowsTheList() {
    QFETCH(bool, large);
    ProgramFolder folder;
    folder.useShippedDatabase();
    ScriptedServices scripted;
    auto w = shownWindow(large);
    // The shipped first horse starts with six yellow boxes, so the clearing checked below can be
    // seen.
    QCOMPARE(yellowBoxes(*w).size(), 6);
    // Leftovers of a hypothetical mating and of moves to the front.
    gChartMode = QStringLiteral("Hypo");
    w->lblhypo->show();
    w->dbcboSire->show();
    w->dbcboDam->show();
    w->TB1Button(11)->setEnabled(true);
    gMoveCount = 2;
    gMoveHistory[1] = QStringLiteral("Northwind");
    // Only the large layout has a title label whose point size is compared afterwards.
    const int titleSize = large ? w->lblPedTitle->font().pointSize() : 0;

    w->mnuPedigree->trigger();
    // With horses in the register no message appears. The list shows the prompt, and the main box
    // is hidden but holds the same prompt.
    QVERIFY(scripted.messages.isEmpty());
    QVERIFY(!w->DBCombo1->isHidden());
    QCOMPARE(w->DBCombo1->text(), kSelect);
    QVERIFY(w->txtPed->isHidden());
    QCOMPARE(w->txtPed->text(), kSelect);
    QCOMPARE(texts(w->txt), QStringList(30, QString()));
    QCOMPARE(yellowBoxes(*w), QList<int>());
    // Box 6 was yellow before the command and must return to the screen colour.
    QCOMPARE(w->txt[6]->palette().color(QPalette::Base), colors::toQColor(gScreenColor));
    for (QLineEdit* box : w->Text1)
        QCOMPARE(box->text(), QString());
    QVERIFY(!w->Text1[2]->isHidden());
    for (QLabel* value : w->lblInfo)
        QCOMPARE(value->text(), kUnknown);
    QVERIFY(w->Image1->pixmap().isNull());
    if (large) {
        QCOMPARE(w->lblPedTitle->text(), kSelect);
        QCOMPARE(w->lblPedTitle->font().pointSize(), titleSize);
    }
    // The hypothetical mode and its pickers end and button 11 is disabled. The move history
    // survives, with a count of 2 and entry 1 unchanged.
    QVERIFY(w->lblhypo->isHidden() && w->dbcboSire->isHidden() && w->dbcboDam->isHidden());
    QCOMPARE(gChartMode, QString());
    QVERIFY(!w->TB1Button(11)->isEnabled());
    QCOMPARE(gMoveCount, 2);
    QCOMPARE(gMoveHistory[1], QStringLiteral("Northwind"));

    // Given again while choosing, it leads to the same state.
    w->mnuPedigree->trigger();
    // A second trigger while choosing leaves the list shown and the main box hidden.
    QVERIFY(!w->DBCombo1->isHidden() && w->txtPed->isHidden());
    QCOMPARE(w->txtPed->text(), kSelect);
}

void SelectHorseTest::pickShowsTheHorse_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("horse");
    QTest::addColumn<QString>("sire");
    QTest::addColumn<QList<int>>("yellow");
    // The first row picks the shipped horse whose chart has the six repeats; the second picks a
    // horse whose chart has none. Each expects its sire in box 0.
    QTest::newRow("large, the horse with repeats") << true << "Aldoran Star"
                                                   << "Northwind" << QList<int>{6, 10, 14, 15, 22, 23};
    QTest::newRow("small, a horse without") << false << "Silver Emir"
                                            << "Desert Falcon" << QList<int>{};
}

void SelectHorseTest::pickShowsTheHorse() {
    QFETCH(bool, large);
    QFETCH(QString, horse);
    QFETCH(QString, sire);
    QFETCH(QList<int>, yellow);
    ProgramFolder folder;
    folder.useShippedDatabase();
    ScriptedServices scripted;
    auto w = shownWindow(large);
    w->mnuPedigree->trigger();
    w->TB1Button(11)->setEnabled(true); // as a move to the front leaves it
    gMoveCount = 1;
    gMoveHistory[1] = QStringLiteral("Northwind");

    // Real mouse clicks make the pick reach the window the same way a user's choice does.
    pickByClick(w->DBCombo1, horse);
    QVERIFY(scripted.messages.isEmpty());
    QVERIFY(w->DBCombo1->isHidden());
    QVERIFY(!w->txtPed->isHidden());
    QCOMPARE(w->txtPed->text(), horse);
    QCOMPARE(w->DBCombo1->text(), horse);
    QCOMPARE(w->txt[0]->text(), sire);
    QVERIFY(!w->Text1[2]->text().isEmpty());
    QVERIFY(w->lblInfo[5]->text() != kUnknown); // the horse's sex
    QCOMPARE(yellowBoxes(*w), yellow);
    if (large)
        QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Pedigree of ") + horse);
    // As with the command alone, a pick disables button 11 but keeps the move count and history as
    // set above.
    QVERIFY(!w->TB1Button(11)->isEnabled());
    QCOMPARE(gMoveCount, 1);
    QCOMPARE(gMoveHistory[1], QStringLiteral("Northwind"));
}

void SelectHorseTest::keysChangeNothing() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    ScriptedServices scripted;
    auto w = shownWindow(true);
    w->mnuPedigree->trigger();
    w->DBCombo1->setFocus();
    // None of these keys, nor Alt+Down or the typed letters below, may open the drop-down or
    // change the choice.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_S,
                              Qt::Key_Return, Qt::Key_Space, Qt::Key_F4})
        QTest::keyClick(w->DBCombo1, key);
    QTest::keyClick(w->DBCombo1, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClicks(w->DBCombo1, QStringLiteral("Silver"));
    QVERIFY(!w->DBCombo1->view()->isVisible());
    QCOMPARE(w->DBCombo1->text(), kSelect);
    QCOMPARE(w->txtPed->text(), kSelect);
    QVERIFY(!w->DBCombo1->isHidden());
    QCOMPARE(texts(w->txt), QStringList(30, QString()));

    // The mouse button is noted, and nothing reads it.
    QTest::mousePress(w->DBCombo1, Qt::RightButton);
    // A right press sets RightButtonFlag and a left press clears it, while the choice stays the
    // prompt.
    QCOMPARE(w->DBCombo1->RightButtonFlag, true);
    QTest::mouseRelease(w->DBCombo1, Qt::RightButton);
    QTest::mousePress(w->DBCombo1, Qt::LeftButton);
    QCOMPARE(w->DBCombo1->RightButtonFlag, false);
    // Closes the drop-down in case the left press opened it; this must not pick a row.
    w->DBCombo1->hidePopup();
    QCOMPARE(w->DBCombo1->text(), kSelect);
}

void SelectHorseTest::listsShowWhatTheRegisterHoldsNow_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("added"); // the rows that a new horse and its companion add
    QTest::addColumn<int>("box");           // the chart box that a pick of the last fills; -1 the main box
    // Each list is paired with the command that shows it. DBCombo1 uses mnuPedigree, while the
    // pickers use mnuHypo and their picks fill box 0 for a sire and box 1 for a dam.
    QTest::newRow("horse list") << "DBCombo1" << QStringList{"Zephyr Dancer"} << -1;
    QTest::newRow("sire picker") << "dbcboSire" << QStringList{"Zephyr King"} << 0;
    // The dam picker gains Zephyr Queen from the first new row and Zephyr Dancer as dam of the
    // second row. The companion row's own name is in no list.
    QTest::newRow("dam picker") << "dbcboDam" << QStringList{"Zephyr Dancer", "Zephyr Queen"} << 1;
}

void SelectHorseTest::listsShowWhatTheRegisterHoldsNow() {
    QFETCH(QString, list);
    QFETCH(QStringList, added);
    QFETCH(int, box);
    ProgramFolder folder;
    folder.useShippedDatabase();
    ScriptedServices scripted;
    auto w = shownWindow(true);
    // The widget is looked up by name, and the test fails here if it is not a DataBoundList.
    auto* shown = qobject_cast<DataBoundList*>(w->control(list));
    QVERIFY(shown);
    (box < 0 ? w->mnuPedigree : w->mnuHypo)->trigger();
    openByClick(shown);
    const QStringList before = items(shown);
    QVERIFY(!before.isEmpty());
    // Closed before the rows are added, so that the next opening is the one that must show them.
    shown->hidePopup();

    // Rows are written straight into the database file while the window is open. The second row's
    // name begins with the companion records' prefix zzzzz.
    runSql(folder.databasePath(), "INSERT INTO Pedigree (prodogy, sire, dam, Sex) VALUES ('Zephyr Dancer', "
                                  "'Zephyr King', 'Zephyr Queen', 'Dam');"
                                  "INSERT INTO Pedigree (prodogy, sire, dam, Sex) VALUES ('zzzzzZephyr "
                                  "Dancer', 'Unknown', 'Zephyr Dancer', 'Dam');");
    // The very next opening lists the new horse: no other pick needed first.
    openByClick(shown);
    // The new names come at the end because they sort after every shipped name.
    QCOMPARE(items(shown), before + added);
    shown->hidePopup();

    pickByClick(shown, added.last());
    // A pick in the horse list shows the new horse's chart with its sire in box 0. A picker pick
    // writes the name into its own box.
    if (box < 0) {
        QCOMPARE(w->txtPed->text(), QStringLiteral("Zephyr Dancer"));
        QCOMPARE(w->txt[0]->text(), QStringLiteral("Zephyr King"));
    } else {
        QCOMPARE(w->txt[size_t(box)]->text(), added.last());
    }
    QVERIFY(scripted.messages.isEmpty());
}

// Names that begin with "É" or "Ö" are listed among the E's and O's, in the horse list and the pickers'
// lists alike, and a pick shows the horse's chart.
void SelectHorseTest::namesWithDiacriticsListedInTheirPlace() {
    ProgramFolder folder;
    // Options plus rows whose names carry diacritics.
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("diacritics.sql")});
    ScriptedServices scripted;
    auto w = shownWindow(true);
    w->mnuPedigree->trigger();
    // The drop-down is opened and closed once before its rows are read.
    w->DBCombo1->showPopup();
    w->DBCombo1->hidePopup();
    // Lower-case and accented names sort by their letters, so estelle and Étoile Filante fall
    // among the E's and Ödön comes before Orion.
    QCOMPARE(items(w->DBCombo1), (QStringList{"Aldo", "estelle", "Étoile Filante", "Ödön", "Orion", "Zara"}));
    // The sire and dam data sources are refreshed by hand before their columns are read.
    w->datSire->Refresh();
    w->datDam->Refresh();
    QCOMPARE(w->datSire->values(QStringLiteral("sire")), (QStringList{"Aldo", "Ödön", "Orion"}));
    QCOMPARE(w->datDam->values(QStringLiteral("dam")), (QStringList{"estelle", "Étoile Filante", "Zara"}));
    pickByClick(w->DBCombo1, QStringLiteral("Étoile Filante"));
    QCOMPARE(w->txtPed->text(), QStringLiteral("Étoile Filante"));
    QCOMPARE(w->txt[0]->text(), QStringLiteral("Ödön"));
    QCOMPARE(w->txt[1]->text(), QStringLiteral("Zara"));
    QVERIFY(scripted.messages.isEmpty());
}

// Names that begin with Greek, Cyrillic, Hebrew or CJK letters sort after the companion records' prefix;
// every list holds them all the same, in name order, and no companion record, nor a horse of an older
// file whose name begins with the prefix in another letter case.
void SelectHorseTest::namesOfEveryAlphabetListed() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("other_alphabets.sql")});
    // This horse's name begins with the companion prefix in capitals, and it must be left out of
    // every list below.
    runSql(
        folder.databasePath(),
        QStringLiteral("INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex) VALUES ('ZZZZZ Top', 'Unknown', "
                       "'Unknown', 'ZT-1', 'Sire')"));
    ScriptedServices scripted;
    auto w = shownWindow(true);
    w->mnuPedigree->trigger();
    w->DBCombo1->showPopup();
    w->DBCombo1->hidePopup();
    // Latin names come first, then Greek, Cyrillic, Hebrew and CJK in name order, with neither
    // ZZZZZ Top nor any companion record.
    QCOMPARE(items(w->DBCombo1),
             (QStringList{"Ardent", "Zara", "Zephyr Light", "Αθηνά", "Звезда", "אורה", "雪風"}));
    // Each picker is shown and its drop-down opened once before its rows are read.
    for (DataBoundList* list : {w->dbcboSire, w->dbcboInsertDam}) {
        list->show();
        list->showPopup();
        list->hidePopup();
    }
    // The sire picker and dbcboInsertDam split the names between them, each in the same order as
    // the horse list.
    QCOMPARE(items(w->dbcboSire), (QStringList{"Ardent", "Zephyr Light", "Звезда", "雪風"}));
    QCOMPARE(items(w->dbcboInsertDam), (QStringList{"Zara", "Αθηνά", "אורה"}));
    pickByClick(w->DBCombo1, QStringLiteral("אורה"));
    QCOMPARE(w->txtPed->text(), QStringLiteral("אורה"));
    QCOMPARE(w->txt[0]->text(), QStringLiteral("雪風"));
    QVERIFY(scripted.messages.isEmpty());
}

void SelectHorseTest::firstHorseAfterTheCompanionRecords_data() {
    QTest::addColumn<QString>("removed"); // a condition on the rows taken out of the register
    QTest::addColumn<QString>("first");
    // A condition of 0 deletes no rows.
    QTest::newRow("Latin names first") << "0"
                                       << "Ardent";
    // GLOB is case-sensitive, so this removes the names that begin with a capital Latin letter and
    // the companion records whose prefix is followed by one, which leaves a Greek name first.
    QTest::newRow("no Latin names") << "prodogy GLOB '[A-Z]*' OR prodogy GLOB 'zzzzz[A-Z]*'"
                                    << "Αθηνά";
}

// The window shows the first horse in name order, never a companion record that sorts before it.
void SelectHorseTest::firstHorseAfterTheCompanionRecords() {
    QFETCH(QString, removed);
    QFETCH(QString, first);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("other_alphabets.sql")});
    // The condition is pasted into a DELETE before the window opens, so the first horse is chosen
    // from the rows that remain.
    runSql(folder.databasePath(), QStringLiteral("DELETE FROM Pedigree WHERE ") + removed);
    ScriptedServices scripted;
    auto w = shownWindow(true);
    // The main box shows the first horse without any pick.
    QCOMPARE(w->txtPed->text(), first);
    QVERIFY(scripted.messages.isEmpty());
}

QTEST_MAIN(SelectHorseTest)
#include "tst_selecthorse.moc"
