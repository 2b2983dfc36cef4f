/*
 * Tests the sire and dam insert lists of the pedigree chart window, whose pick writes the chosen
 * horse as a parent of the horse in the child box. Each test builds a fresh database from SQL
 * scripts in a ProgramFolder and shows a window in the large or small layout. It lays a list over
 * a box with placeList, the way the box click would, then picks, types, clicks or moves the focus.
 * It then compares the stored rows, box texts, yellow boxes and the messages that ScriptedServices
 * captured in place of real message boxes. Some tests open a second connection as another copy of
 * the program, to change the register between reading a list and picking from it.
 */
#include "ChartTestSupport.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/ControlColors.h"
#include "chart/MainWindow.h"
#include "database/Records.h"
#include "editing/ChartDialogs.h"
#include "editing/PedigreeEdits.h"
#include "platform/Colors.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "shared/Globals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// The register of edit_family.sql; its first horse, Grandchild, shows:
//   box 0 Stormy Day, 1 Storm Child, 2 Storm King, 3 Unknown, 4 Storm King, 5 Wren,
//   6 Old Thunder, 7 Misty Lady, 10 Old Thunder, 11 Misty Lady, every other box Unknown.

namespace {

const QString kSirePrompt = QStringLiteral("Select a Sire");
const QString kDamPrompt = QStringLiteral("Select a Dam");

using Message = ScriptedServices::Message;

// What the ancestor-box click leaves when the action chooser's Insert was chosen on box `index`: the
// list of the position over the box and shown, gInsertIndex set, gInsert reset.
DataBoundList* placeList(MainWindow& w, int index) {
    // The globals are set in the order the click path leaves them: gBoxIndex before FindIndex,
    // then gUnknown for an "Unknown" box or gName for a named one.
    gBoxIndex = index;
    w.FindIndex();
    if (w.txt[size_t(index)]->text() == QLatin1String("Unknown"))
        gUnknown = QStringLiteral("Known");
    else
        gName = w.txt[size_t(index)]->text();
    // Even boxes are sire places and odd boxes dam places. For example, box 12 takes the sire list
    // and box 3 the dam list. Box n's parents sit at 2n+2 and 2n+3, so box 12's child is box 5.
    DataBoundList* list = index % 2 == 0 ? w.dbcboInsertSire : w.dbcboInsertDam;
    // The list is moved to the box's own position and raised, so it covers the box rather than
    // sitting behind a neighbour.
    list->move(w.txt[size_t(index)]->pos());
    list->show();
    list->raise();
    // pickWritesTheParent checks that this value still holds after the pick.
    gInsertIndex = index;
    gInsert.clear();
    return list;
}

// Returns every Pedigree row, with its rowid, except the given horse's, in rowid order. A snapshot
// taken before a pick and compared after it shows that only the child's record changed.
QStringList rowsBut(const ProgramFolder& folder, const QString& horse) {
    return querySql(
        folder.databasePath(),
        QStringLiteral("SELECT rowid, * FROM Pedigree WHERE prodogy <> '%1' ORDER BY rowid").arg(horse));
}

// The result is compared with "sire|dam" strings, so querySql's row joins its columns with a bar.
// value(0) yields an empty string when the horse has no record.
QString parentsOf(const ProgramFolder& folder, const QString& horse) {
    return querySql(folder.databasePath(),
                    QStringLiteral("SELECT sire, dam FROM Pedigree WHERE prodogy = '%1'").arg(horse))
        .value(0);
}

// A snapshot of the whole register, for tests in which nothing may be written.
QStringList allRows(const ProgramFolder& folder) {
    return rowsBut(folder, QString());
}

// options.sql runs before edit_family.sql; the family register then gives the chart described
// above.
void makeFamily(ProgramFolder& folder) {
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
}

} // namespace

// Qt Test runs each private slot as a test case. A slot ending in _data supplies the rows for the
// slot of the same name, and init and cleanup run around every case.
class InsertTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pickWritesTheParent_data();
    void pickWritesTheParent();
    void pickAfterTheBoxClick();
    void childCannotBeItsOwnParent_data();
    void childCannotBeItsOwnParent();
    void childWithoutRecord_data();
    void childWithoutRecord();
    void databaseErrorWritesNothing();
    void clickOffersTheParentsStoredSince_data();
    void clickOffersTheParentsStoredSince();
    void listsTakePicksOnly();
    void lostFocusHides_data();
    void lostFocusHides();
    void pressOnTheWindow_data();
    void pressOnTheWindow();
    void pickFromAListMadeStale_data();
    void pickFromAListMadeStale();
    void horsesOfASharedNameKeyInsertedApart_data();
    void horsesOfASharedNameKeyInsertedApart();
};

void InsertTest::initTestCase() {
    // Set once for the run; the messages expected with the title "Bloodlinery" carry this name.
    QCoreApplication::setApplicationName(QStringLiteral("Bloodlinery")); // the program's own title
}

void InsertTest::init() {
    // The chart code keeps its state in globals such as gInsertIndex and gBoxIndex, so each case
    // starts from a reset.
    resetGlobals();
}

void InsertTest::cleanup() {
    // Destroys the objects queued with deleteLater, so one case's window and lists are gone before
    // the next case builds its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void InsertTest::pickWritesTheParent_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("setup"); // SQL run before the window loads
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("parents"); // the child's sire|dam after the pick
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QList<int>>("yellow");
    QTest::addColumn<QStringList>("registrations"); // Text1(0), Text1(1)

    const QString u = QStringLiteral("Unknown");
    // Expected texts of all 30 boxes: "Unknown" everywhere, then Grandchild's chart, then the
    // overrides. For example, chart({{3, "Misty Lady"}}) is Grandchild's chart with box 3 changed.
    auto chart = [&](const QList<QPair<int, QString>>& except) {
        QStringList out(30, u);
        const QList<QPair<int, QString>> grandchild = {
            {0, "Stormy Day"},  {1, "Storm Child"}, {2, "Storm King"},   {4, "Storm King"}, {5, "Wren"},
            {6, "Old Thunder"}, {7, "Misty Lady"},  {10, "Old Thunder"}, {11, "Misty Lady"}};
        for (const auto& [i, text] : grandchild)
            out[i] = text;
        for (const auto& [i, text] : except)
            out[i] = text;
        return out;
    };

    // Generation 2: the main horse's own sire and dam, over a known parent, with the registration box.
    QTest::newRow("large, sire on box 0 over a known sire")
        << true << QString() << 0 << "Storm Kingdom"
        << "Grandchild"
        << "Storm Kingdom|Storm Child" << chart({{0, "Storm Kingdom"}, {2, u}, {3, "Wren"}, {6, u}, {7, u}})
        << QList<int>{3, 5} << QStringList{"SKD-1", "SC-1"};
    // With Wren as the dam, Storm Child's ancestors in boxes 4, 5, 10 and 11 leave the chart. No
    // name then stands twice, so no box is yellow.
    QTest::newRow("small, dam on box 1 over a known dam")
        << false << QString() << 1 << "Wren"
        << "Grandchild"
        << "Stormy Day|Wren" << chart({{1, "Wren"}, {4, u}, {5, u}, {10, u}, {11, u}}) << QList<int>{}
        << QStringList{"SD-1", "W-7"};
    // Deeper generations: the record of the horse in the child box, over "Unknown".
    QTest::newRow("large, dam on box 3 over Unknown")
        << true << QString() << 3 << "Misty Lady"
        << "Stormy Day"
        << "Storm King|Misty Lady" << chart({{3, "Misty Lady"}}) << QList<int>{2, 3, 4, 6, 7, 10, 11}
        << QStringList{"SD-1", "SC-1"};
    // Box 12's child is box 5, Wren. Old Thunder now stands in boxes 6, 10 and 12.
    QTest::newRow("small, sire on box 12 over Unknown")
        << false << QString() << 12 << "Old Thunder"
        << "Wren"
        << "Old Thunder|Unknown" << chart({{12, "Old Thunder"}}) << QList<int>{2, 4, 6, 7, 10, 11, 12}
        << QStringList{"SD-1", "SC-1"};
    // Old Thunder stands twice: his new sire shows over both of his places.
    QTest::newRow("large, sire on box 14 of generation 5")
        << true << QString() << 14 << "Storm Kingdom"
        << "Old Thunder"
        << "Storm Kingdom|Unknown" << chart({{14, "Storm Kingdom"}, {22, "Storm Kingdom"}})
        << QList<int>{2, 4, 6, 7, 10, 11, 14, 22} << QStringList{"SD-1", "SC-1"};
    // A name stored as a sire without a record of its own is written; the refill shows it and mends
    // the main horse's link back to "Unknown".
    QTest::newRow("small, sire without a record on box 0")
        << false << QStringLiteral("UPDATE Pedigree SET sire = 'Ghost Rider' WHERE prodogy = 'Lone Star'")
        << 0 << "Ghost Rider"
        << "Grandchild"
        << "Unknown|Storm Child" << chart({{0, "Ghost Rider"}, {2, u}, {6, u}, {7, u}}) << QList<int>{}
        << QStringList{"Unknown", "SC-1"};
}

void InsertTest::pickWritesTheParent() {
    QFETCH(bool, large);
    QFETCH(QString, setup);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, child);
    QFETCH(QString, parents);
    QFETCH(QStringList, boxes);
    QFETCH(QList<int>, yellow);
    QFETCH(QStringList, registrations);
    ProgramFolder folder;
    makeFamily(folder);
    if (!setup.isEmpty())
        runSql(folder.databasePath(), setup);
    ScriptedServices scripted;
    auto w = shownWindow(large);
    // These preconditions confirm the family chart as described above before any pick.
    QCOMPARE(w->txtPed->text(), QStringLiteral("Grandchild"));
    QCOMPARE(yellowBoxes(*w), (QList<int>{2, 4, 6, 7, 10, 11}));
    const QStringList others = rowsBut(folder, child);

    DataBoundList* list = placeList(*w, index);
    pick(list, name);

    QCOMPARE(parentsOf(folder, child), parents);
    QCOMPARE(rowsBut(folder, child), others); // the chosen horse and every companion record as they were
    QCOMPARE(texts(*w), boxes);
    QCOMPARE(yellowBoxes(*w), yellow);
    QCOMPARE((QStringList{w->Text1[0]->text(), w->Text1[1]->text()}), registrations);
    QVERIFY(scripted.messages.isEmpty());
    QVERIFY(list->isHidden());
    // After a pick the list is hidden and shows its prompt again.
    QCOMPARE(list->text(), index % 2 == 0 ? QStringLiteral("Select a Sire") : QStringLiteral("Select a Dam"));
    QCOMPARE(gInsertIndex, index);
    QCOMPARE(w->txtPed->text(), QStringLiteral("Grandchild"));
}

// The whole road: the box click whose chooser answers Insert lays the list over the box, the pick writes.
void InsertTest::pickAfterTheBoxClick() {
    ProgramFolder folder;
    makeFamily(folder);
    ScriptedServices scripted;
    auto w = shownWindow(true);
    // The real chooser is saved and then replaced with a stub that answers Insert. It is restored
    // right after the click, so later cases get the real dialog.
    const auto chooser = editing::chartDialogs().chooser;
    editing::chartDialogs().chooser = [](QWidget*) { gInsert = QStringLiteral("Insert"); };
    // Box 5 is odd, so the click lays the dam list. Its child is box 1, Storm Child.
    w->txt_Click(5);
    editing::chartDialogs().chooser = chooser;
    QVERIFY(w->dbcboInsertDam->isVisible());

    pick(w->dbcboInsertDam, QStringLiteral("Misty Lady"));

    QCOMPARE(parentsOf(folder, QStringLiteral("Storm Child")), QStringLiteral("Storm King|Misty Lady"));
    QCOMPARE(w->txt[5]->text(), QStringLiteral("Misty Lady"));
    // Misty Lady now stands in boxes 5, 7 and 11, so box 5 joins the yellow ones.
    QCOMPARE(yellowBoxes(*w), (QList<int>{2, 4, 5, 6, 7, 10, 11}));
    QVERIFY(w->dbcboInsertDam->isHidden());
    QCOMPARE(w->dbcboInsertDam->text(), QStringLiteral("Select a Dam"));
    QVERIFY(scripted.messages.isEmpty());
}

void InsertTest::childCannotBeItsOwnParent_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("listed"); // else the list shows the child's name in another letter case
    // Each of the four refusals runs in both layouts, which makes eight rows. The sire and dam
    // refusals differ in their style and title.
    for (const bool large : {true, false}) {
        const char* layout = large ? "large" : "small";
        // Box 2's child is box 0, Stormy Day; box 1's child is the main horse.
        QTest::addRow("%s, sire list", layout)
            << large << 2 << "Stormy Day"
            << "Stormy Day can not be the Sire of Stormy Day" << 16 << "Invalid Sire Selection" << true;
        QTest::addRow("%s, dam list", layout)
            << large << 1 << "Grandchild"
            << "Grandchild can not be the Dam of Grandchild" << 0 << "Bloodlinery" << true;
        // One spelling of each name is listed; the child's in another letter case is the child itself.
        QTest::addRow("%s, sire list, other letter case", layout)
            << large << 2 << "stormy day"
            << "stormy day can not be the Sire of Stormy Day" << 16 << "Invalid Sire Selection" << false;
        QTest::addRow("%s, dam list, other letter case", layout)
            << large << 1 << "GRANDCHILD"
            << "GRANDCHILD can not be the Dam of Grandchild" << 0 << "Bloodlinery" << false;
    }
}

void InsertTest::childCannotBeItsOwnParent() {
    QFETCH(bool, large);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(bool, listed);
    ProgramFolder folder;
    makeFamily(folder);
    ScriptedServices scripted;
    auto w = shownWindow(large);
    const QStringList before = allRows(folder);
    const QStringList chart = texts(*w);

    DataBoundList* list = placeList(*w, index);
    bool shownDuringMessage = false;
    // Records whether the list was still shown when the message appeared. The list is hidden only
    // after the message.
    scripted.onMessage = [&](const Message&) { shownDuringMessage = list->isVisible(); };
    // The other spelling is not a row of the list, so it is typed into the list's text instead of
    // picked.
    if (listed)
        pick(list, name);
    else
        list->setText(name);

    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text, text);
    QCOMPARE(scripted.messages[0].style, style);
    QCOMPARE(scripted.messages[0].title, title);
    QVERIFY(shownDuringMessage);
    // A refused pick writes no row and leaves every box text unchanged.
    QCOMPARE(allRows(folder), before);
    QCOMPARE(texts(*w), chart);
    QVERIFY(list->isHidden());
    QCOMPARE(list->text(), index % 2 == 0 ? QStringLiteral("Select a Sire") : QStringLiteral("Select a Dam"));
}

void InsertTest::childWithoutRecord_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("hypothetical"); // else the child's records are deleted behind the chart
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    const QStringList sireMessage = {"check dbcboinsertsire procedure|0|Bloodlinery"};
    // Box 2's and 3's child is box 0, Stormy Day.
    QTest::newRow("sire list, record gone") << true << false << 2 << "Storm Kingdom" << sireMessage;
    QTest::newRow("dam list, record gone") << false << false << 3 << "Wren" << QStringList();
    // A list left shown while Hypothetical Matings ran: the child box is the empty main box.
    QTest::newRow("sire list, hypothetical horse") << false << true << 0 << "Storm Kingdom" << sireMessage;
    QTest::newRow("dam list, hypothetical horse") << true << true << 1 << "Wren" << QStringList();
}

void InsertTest::childWithoutRecord() {
    QFETCH(bool, large);
    QFETCH(bool, hypothetical);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    ProgramFolder folder;
    makeFamily(folder);
    ScriptedServices scripted;
    auto w = shownWindow(large);

    DataBoundList* list = placeList(*w, index);
    if (hypothetical) {
        // Hypothetical Matings runs while the list stays shown. The pick in dbcboSire fills that
        // form, and the insert list's child box becomes the empty main box.
        w->mnuHypo_Click();
        QVERIFY(list->isVisible());
        pick(w->dbcboSire, QStringLiteral("Storm King"));
    } else {
        runSql(folder.databasePath(),
               QStringLiteral("DELETE FROM Pedigree WHERE prodogy IN ('Stormy Day', 'zzzzzStormy Day')"));
    }
    // The snapshots are taken after the setup, so the comparisons judge the pick alone.
    const QStringList before = allRows(folder);
    const QStringList chart = texts(*w);
    pick(list, name);

    QStringList shown;
    for (const Message& m : scripted.messages)
        shown << QStringList{m.text, QString::number(m.style), m.title}.join(QLatin1Char('|'));
    QCOMPARE(shown, messages);
    QCOMPARE(allRows(folder), before);
    QCOMPARE(texts(*w), chart); // not refilled
    QVERIFY(list->isHidden());
    QCOMPARE(list->text(), index % 2 == 0 ? QStringLiteral("Select a Sire") : QStringLiteral("Select a Dam"));
}

void InsertTest::databaseErrorWritesNothing() {
    ProgramFolder folder;
    makeFamily(folder);
    ScriptedServices scripted;
    auto w = shownWindow(true);
    // Makes updates of Pedigree fail. The expected message carries the text "injected fault" from
    // that failure.
    injectFault(folder, QStringLiteral("UPDATE ON Pedigree"));
    const QStringList before = allRows(folder);
    const QStringList chart = texts(*w);

    // Box 5 is a dam place over Storm Child, as in pickAfterTheBoxClick, but this time the update
    // fails.
    pick(placeList(*w, 5), QStringLiteral("Misty Lady"));

    QCOMPARE(scripted.messages.size(), 1);
    QVERIFY2(scripted.messages[0].text.contains(QLatin1String("injected fault")),
             qPrintable(scripted.messages[0].text));
    QCOMPARE(scripted.messages[0].style, 0);
    QCOMPARE(allRows(folder), before);
    QCOMPARE(texts(*w), chart);
}

void InsertTest::clickOffersTheParentsStoredSince_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stored");
    QTest::addRow("sire list") << true << 4
                               << "UPDATE Pedigree SET sire = 'Zephyr' WHERE prodogy = 'Lone Star'";
    QTest::addRow("dam list") << false << 9
                              << "UPDATE Pedigree SET dam = 'Zephyr' WHERE prodogy = 'Lone Star'";
}

void InsertTest::clickOffersTheParentsStoredSince() {
    QFETCH(bool, large);
    QFETCH(int, index);
    QFETCH(QString, stored);
    ProgramFolder folder;
    makeFamily(folder);
    ScriptedServices scripted;
    auto w = shownWindow(large);
    DataBoundList* list = placeList(*w, index);
    list->dataSource()->ensureLoaded();
    runSql(folder.databasePath(), stored);
    // Wren stands only in box 5, so the repeat colour there is wrong. After the click, the box
    // must show gScreenColor again.
    chart::setBackColor(w->txt[5], colors::kRepeat); // a stale highlight, which the click repaints
    QCOMPARE(list->findText(QStringLiteral("Zephyr")), -1);

    QTest::mouseClick(list, Qt::LeftButton, {}, list->rect().center());

    QVERIFY(list->view()->isVisible());
    QVERIFY(list->findText(QStringLiteral("Zephyr")) >= 0);
    QCOMPARE(yellowBoxes(*w), (QList<int>{2, 4, 6, 7, 10, 11}));
    QCOMPARE(w->txt[5]->palette().color(QPalette::Base), colors::toQColor(gScreenColor));
    // Closing the popup without a pick leaves the list shown with its prompt.
    list->hidePopup();
    QVERIFY(list->isVisible());
    QCOMPARE(list->text(), index % 2 == 0 ? QStringLiteral("Select a Sire") : QStringLiteral("Select a Dam"));
    QVERIFY(scripted.messages.isEmpty());
}

void InsertTest::listsTakePicksOnly() {
    ProgramFolder folder;
    makeFamily(folder);
    ScriptedServices scripted;
    auto w = shownWindow(false);
    const QStringList before = allRows(folder);
    // Box 0 lays the sire list and box 1 the dam list.
    for (const int index : {0, 1}) {
        DataBoundList* list = placeList(*w, index);
        list->dataSource()->ensureLoaded();
        const QString prompt = list->text();
        // Neither arrows, letters, Return nor Alt+Down changes the prompt or opens the popup. A
        // value reaches the list only by a pick.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_S, Qt::Key_W, Qt::Key_Return})
            QTest::keyClick(list, key);
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(list->text(), prompt);
        QVERIFY(list->isVisible());
        QVERIFY(!list->view()->isVisible());

        // A right press sets RightButtonFlag, and the next left press clears it.
        QTest::mousePress(list, Qt::RightButton, {}, list->rect().center());
        QVERIFY(list->RightButtonFlag);
        QTest::mouseRelease(list, Qt::RightButton, {}, list->rect().center());
        QTest::mousePress(list, Qt::LeftButton, {}, list->rect().center());
        QVERIFY(!list->RightButtonFlag);
        // Closes the popup that the left press may have opened, before the next list is placed.
        list->hidePopup();
    }
    QCOMPARE(allRows(folder), before);
    QVERIFY(scripted.messages.isEmpty());
}

void InsertTest::lostFocusHides_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("index");
    QTest::newRow("sire list, large") << true << 6;
    QTest::newRow("dam list, small") << false << 7;
}

void InsertTest::lostFocusHides() {
    QFETCH(bool, large);
    QFETCH(int, index);
    ProgramFolder folder;
    makeFamily(folder);
    ScriptedServices scripted;
    auto w = shownWindow(large);
    // The window must be active for focus changes to send focus-out events to the list.
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    DataBoundList* list = placeList(*w, index);
    DataBoundList* other = index % 2 == 0 ? w->dbcboInsertDam : w->dbcboInsertSire;
    // The other list is shown too, to prove that the focus-out hides only the list that had the
    // focus.
    other->show();
    list->setFocus();
    QCOMPARE(QApplication::focusWidget(), list);

    w->cmdSetFocus->setFocus();
    QVERIFY(list->isHidden());
    QVERIFY(other->isVisible()); // only the list that lost the focus
}

void InsertTest::pressOnTheWindow_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("where");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("small, window, left button") << false << "window" << Qt::LeftButton << true;
    QTest::newRow("small, window, right button") << false << "window" << Qt::RightButton << true;
    QTest::newRow("small, information panel") << false << "panel" << Qt::LeftButton << false;
    QTest::newRow("large, chart container") << true << "chart" << Qt::LeftButton << false;
    QTest::newRow("large, chart container, right button") << true << "chart" << Qt::RightButton << false;
    QTest::newRow("large, window beside the chart") << true << "window" << Qt::LeftButton << true;
}

void InsertTest::pressOnTheWindow() {
    QFETCH(bool, large);
    QFETCH(QString, where);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, hidden);
    ProgramFolder folder;
    makeFamily(folder);
    ScriptedServices scripted;
    // Wider than the large layout's chart container, so that some of the window's surface shows.
    auto w = shownWindow(large, QSize(1000, 700));
    // Box 2 lays the sire list and box 5 the dam list, so both lists are shown at once.
    DataBoundList* sire = placeList(*w, 2);
    DataBoundList* dam = placeList(*w, 5);

    QWidget* target = nullptr;
    QPoint at;
    if (where == QLatin1String("panel")) {
        target = w->infoPanel;
        at = QPoint(target->width() - 4, target->height() / 2); // right of the values
    } else if (where == QLatin1String("chart")) {
        target = w->chartSurface;
        at = QPoint(33, 220); // 500, 3300 twips: between the picture and the main box
    } else {
        target = w->centralWidget();
        // In the large layout, x 950 lies beyond the chart container in this 1000-pixel-wide
        // window. In the small layout, the point used on the chart is the window's own surface.
        at = large ? QPoint(950, 300) : QPoint(33, 220);
    }
    // A child widget under the point would take the press, and then the test would not reach the
    // target.
    QVERIFY2(!target->childAt(at), "the press must land on the target's own surface");
    QTest::mouseClick(target, button, {}, at);

    // A press on the window's surface hides both lists. A press on the information panel or on the
    // chart container hides neither.
    QCOMPARE(sire->isHidden(), hidden);
    QCOMPARE(dam->isHidden(), hidden);
}

// Two copies of the program: while this one's list is open, the other renames or deletes the listed
// horse. The pick then says that the horse is no longer in the register under that name, writes nothing,
// and refills the chart from the register as it now is.
void InsertTest::pickFromAListMadeStale_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamed"); // "" for a deletion
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("parents");  // the child's sire|dam, before and after
    QTest::addColumn<QList<int>>("boxes"); // where the horse stood on the chart
    // Box 0's list is a sire list over Grandchild. Storm King stands in boxes 2 and 4, and the
    // rename must show in both.
    QTest::newRow("sire list, stallion renamed") << true << 0 << "Storm King"
                                                 << "Storm Emperor"
                                                 << "Grandchild"
                                                 << "Stormy Day|Storm Child" << QList<int>{2, 4};
    // Box 3's list is a dam list over Stormy Day. Misty Lady's boxes 7 and 11 turn "Unknown" once
    // she is deleted.
    QTest::newRow("dam list, mare deleted") << false << 3 << "Misty Lady" << QString() << "Stormy Day"
                                            << "Storm King|Unknown" << QList<int>{7, 11};
}

void InsertTest::pickFromAListMadeStale() {
    QFETCH(bool, large);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, renamed);
    QFETCH(QString, child);
    QFETCH(QString, parents);
    QFETCH(QList<int>, boxes);
    ProgramFolder folder;
    makeFamily(folder);
    ScriptedServices scripted;
    auto w = shownWindow(large);
    DataBoundList* list = placeList(*w, index);
    list->dataSource()->ensureLoaded();
    const int row = list->findText(name);
    QVERIFY(row >= 0);
    for (const int box : boxes)
        QCOMPARE(w->txt[size_t(box)]->text(), name);
    {
        // A second connection plays the other copy. It is closed at the end of the block, before
        // this copy's pick.
        db::Database other = records::openDatabase();
        if (renamed.isEmpty()) {
            QCOMPARE(editing::deleteFromAllPedigrees(other, name), editing::Deletion::Done);
        } else {
            editing::HorseEdit rename;
            rename.oldName = name;
            rename.newName = renamed;
            QVERIFY(editing::applyEdit(other, rename));
        }
        other.close();
    }
    const QStringList afterOther = allRows(folder);
    // The other copy's change leaves the child's parents as they were.
    QCOMPARE(parentsOf(folder, child), parents);

    // The row index read before the change is emitted directly. The pick therefore names the horse
    // that is gone, just as a user's pick from the stale list would.
    emit list->activated(row); // the pick from the rows as this copy read them

    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text,
             name +
                 QStringLiteral(" is no longer in the register under that name: another copy of the program "
                                "may have renamed or deleted it. Nothing was changed."));
    QCOMPARE(scripted.messages[0].style, 48);
    QCOMPARE(scripted.messages[0].title, QStringLiteral("No Horse Record"));
    // The register holds only the other copy's change; this copy's pick added nothing.
    QCOMPARE(allRows(folder), afterOther);
    // The refilled chart shows the new name, or "Unknown" after a deletion.
    for (const int box : boxes)
        QCOMPARE(w->txt[size_t(box)]->text(), renamed.isEmpty() ? QStringLiteral("Unknown") : renamed);
    QVERIFY(list->isHidden());
    QCOMPARE(list->text(), index % 2 == 0 ? QStringLiteral("Select a Sire") : QStringLiteral("Select a Dam"));
    QCOMPARE(list->findText(name), -1); // the list's rows read anew
}

// An older file's two mares whose names differ only in letter case: the dam list offers each of them
// once, and a link spelled as neither not at all; either can be picked, also as the other's dam, and the
// pick writes the record of the child as spelled. A pick of the first after another copy deleted her
// writes nothing, though the second shares her name key.
void InsertTest::horsesOfASharedNameKeyInsertedApart_data() {
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<bool>("deletedMeanwhile");
    QTest::addColumn<QStringList>("parents"); // of Étoile, ÉTOILE and Little Star afterwards
    QTest::newRow("the second for a foal of the first")
        << QStringLiteral("Little Star") << QStringLiteral("ÉTOILE") << false
        << QStringList{"Unknown|Unknown", "Unknown|Unknown", "Unknown|ÉTOILE"};
    QTest::newRow("the first for the second")
        << QStringLiteral("ÉTOILE") << QStringLiteral("Étoile") << false
        << QStringList{"Unknown|Unknown", "Unknown|Étoile", "Unknown|Étoile"};
    QTest::newRow("the second for the first")
        << QStringLiteral("Étoile") << QStringLiteral("ÉTOILE") << false
        << QStringList{"Unknown|ÉTOILE", "Unknown|Unknown", "Unknown|Étoile"};
    QTest::newRow("the first, deleted meanwhile")
        << QStringLiteral("Big Star") << QStringLiteral("Étoile") << true
        << QStringList{"Unknown|Unknown", "Unknown|Unknown"};
}

void InsertTest::horsesOfASharedNameKeyInsertedApart() {
    QFETCH(QString, child);
    QFETCH(QString, picked);
    QFETCH(bool, deletedMeanwhile);
    QFETCH(QStringList, parents);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("shared_name_keys.sql")});
    ScriptedServices scripted;
    auto w = shownWindow(true);
    // The main horse is set to the child, so box 1's dam list writes that child's record.
    w->setMainText(child);
    DataBoundList* list = placeList(*w, 1);
    list->dataSource()->ensureLoaded();
    QStringList offered;
    // A case-insensitive comparison under Qt's Unicode case rules matches both É spellings against
    // "étoile". A link spelled any other way would also match if it were listed.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).compare(QStringLiteral("étoile"), Qt::CaseInsensitive) == 0)
            offered << list->itemText(i);
    // Sorting makes the comparison independent of the order in which the list holds the two
    // spellings.
    offered.sort(); // each spelling once; the two tie in name order
    QCOMPARE(offered, (QStringList{QStringLiteral("ÉTOILE"), QStringLiteral("Étoile")}));
    // An exact, case-sensitive match selects the row of the spelling being picked, not the first
    // row that shares its name key.
    const int row = list->findText(picked, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    QVERIFY(row >= 0);
    QStringList afterOther;
    if (deletedMeanwhile) {
        db::Database other = records::openDatabase();
        QCOMPARE(editing::deleteFromAllPedigrees(other, picked), editing::Deletion::Done);
        other.close();
        afterOther = allRows(folder);
    }

    emit list->activated(row);

    // In rowid order, the rows come out as Étoile, ÉTOILE and Little Star, the order of the
    // parents column. After the deletion only two rows remain.
    const QStringList stored =
        querySql(folder.databasePath(),
                 QStringLiteral(
                     "SELECT sire || '|' || dam FROM Pedigree WHERE prodogy IN ('Étoile', 'ÉTOILE', 'Little "
                     "Star') AND prodogy NOT LIKE 'zzzzz%' ORDER BY rowid"));
    QCOMPARE(stored, parents);
    if (deletedMeanwhile) {
        // The deleted Étoile is reported as missing. ÉTOILE, who shares her name key, is not taken
        // in her place.
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].title, QStringLiteral("No Horse Record"));
        QCOMPARE(allRows(folder), afterOther);
        QCOMPARE(w->txt[1]->text(), QStringLiteral("ÉTOILE"));
    } else {
        QCOMPARE(scripted.messages.size(), 0);
        QCOMPARE(w->txt[1]->text(), picked);
    }
}

// QTEST_MAIN supplies main() with a QApplication. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(InsertTest)
#include "tst_insert.moc"
