#include "ChartTestSupport.h"
#include "TestSupport.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>

namespace {

const QString kAuto =
    QStringLiteral("SELECT * FROM Pedigree WHERE prodogy NOT GLOB 'zzzzz*' ORDER BY namekey(prodogy)");
const QString kSire =
    QStringLiteral("SELECT sire FROM Pedigree WHERE sire > '' AND sire <> 'Unknown' GROUP BY "
                   "namekey(sire) ORDER BY namekey(sire)");
const QString kDam = QStringLiteral("SELECT dam FROM Pedigree WHERE dam > '' AND dam <> 'Unknown' GROUP BY "
                                    "namekey(dam) ORDER BY namekey(dam)");

void bind(DataSource& source, const ProgramFolder& folder, const QString& query) {
    source.DatabaseName = folder.databasePath();
    source.Connect = QStringLiteral(";pwd=tulip7152");
    source.RecordSource = query;
}

} // namespace

class DataListTest : public QObject {
    Q_OBJECT
private slots:
    void sourcesListTheirRows_data();
    void sourcesListTheirRows();
    void groupedPagesKeepTheOrderWithinAKey();
    void changeIsRaisedForCodeAndForPicks();
    void pressRaisesClickBeforeTheRowsOpen_data();
    void pressRaisesClickBeforeTheRowsOpen();
    void keysAreDiscardedWhenHandlersZeroThem();
    void lostFocusOnlyToAnotherControl_data();
    void lostFocusOnlyToAnotherControl();
    void refreshOffersNewRowsAndKeepsText();
    void longListReadsItsRowsAsShown();
    void openListKeysPassTheHandlers_data();
    void openListKeysPassTheHandlers();
    void composedCharacterSeeksNothing();
    void openListTakesTheWheel();
    void opensOnTheShownName_data();
    void opensOnTheShownName();
};

void DataListTest::sourcesListTheirRows_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("horses, no companion rows")
        << kAuto << "prodogy" << QStringList{"Foal Four", "Foal One", "Foal Three", "Foal Two"};
    // Names that differ only in letter case are one sire to the engine.
    QTest::newRow("distinct sires") << kSire << "sire" << QStringList{"Arrow", "Foal One", "Zephyr"};
    QTest::newRow("distinct dams") << kDam << "dam" << QStringList{"Foal Two", "Mira"};
}

void DataListTest::sourcesListTheirRows() {
    QFETCH(QString, query);
    QFETCH(QString, field);
    QFETCH(QStringList, expected);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("lists.sql")});
    DataSource source;
    bind(source, folder, query);
    DataBoundList list;
    list.setDataSource(&source, field);
    QCOMPARE(list.count(), 0); // nothing is read before the list is needed
    source.Refresh();
    QCOMPARE(items(&list), expected);
}

// A source grouped by its key and a second term, with a test on the groups, reads its pages by the key
// alone: the rows of one key come in the order of the further term, forwards and, reversed, backwards,
// and a page that starts inside a key skips what was read of it.
void DataListTest::groupedPagesKeepTheOrderWithinAKey() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("lists.sql")});
    runSql(folder.databasePath(),
           "DELETE FROM Pedigree; INSERT INTO Pedigree (prodogy, sire) VALUES ('h1', 'b'), ('h2', 'A'), "
           "('h3', 'c'), ('h4', 'a'), ('h5', 'B'), ('h6', 'a'), ('h7', 'A'), ('h8', 'b'), ('h9', 'c')");
    DataSource source;
    bind(source, folder,
         QStringLiteral("SELECT sire FROM Pedigree WHERE sire > '' GROUP BY namekey(sire), sire COLLATE "
                        "BINARY HAVING count(*) > 1 ORDER BY namekey(sire), sire COLLATE BINARY"));
    const QString sire = QStringLiteral("sire");
    const RowPage first = source.readPage(sire, QByteArray(), 0, 2, true);
    QCOMPARE(first.texts, (QStringList{"A", "a"}));
    QVERIFY(first.more);
    QCOMPARE(first.keys.at(0), first.keys.at(1)); // one key, two spellings
    const RowPage next = source.readPage(sire, first.keys.at(1), 2, 2, true);
    QCOMPARE(next.texts, (QStringList{"b", "c"})); // "B" is a single row, which the test leaves out
    QVERIFY(!next.more);
    const RowPage back = source.readPage(sire, next.keys.at(1), 1, 2, false); // "c" read already
    QCOMPARE(back.texts, (QStringList{"b", "a"}));
    const RowPage before = source.readPage(sire, first.keys.at(1), 1, 2, false);
    QCOMPARE(before.texts, (QStringList{"A"}));
    QVERIFY(!before.more);
}

void DataListTest::changeIsRaisedForCodeAndForPicks() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("lists.sql")});
    DataSource source;
    bind(source, folder, kSire);
    DataBoundList list;
    list.setDataSource(&source, QStringLiteral("sire"));
    QStringList events;
    connect(&list, &DataBoundList::changed, [&] { events << QStringLiteral("change:") + list.text(); });
    connect(&list, &DataBoundList::clicked,
            [&](int area) { events << QStringLiteral("click %1:").arg(area) + list.text(); });

    list.setText(QStringLiteral("Select a Sire"));
    list.setText(QStringLiteral("Select a Sire")); // the same text again still raises the change
    QCOMPARE(events, (QStringList{"change:Select a Sire", "change:Select a Sire"}));

    events.clear();
    list.show();
    list.showPopup(); // reads the rows on first use
    QCOMPARE(list.count(), 3);
    emit list.activated(2);                                             // the user picks "Zephyr"
    QCOMPARE(events, (QStringList{"change:Zephyr", "click 2:Zephyr"})); // 2: a row of the open list
    QCOMPARE(list.text(), QStringLiteral("Zephyr"));
}

void DataListTest::pressRaisesClickBeforeTheRowsOpen_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("onArrow");
    QTest::addColumn<int>("area"); // the click's argument; -1 for no click
    QTest::newRow("left button on the text") << int(Qt::LeftButton) << false << 1;
    QTest::newRow("left button on the arrow") << int(Qt::LeftButton) << true << 0;
    QTest::newRow("right button") << int(Qt::RightButton) << false << -1;
}

void DataListTest::pressRaisesClickBeforeTheRowsOpen() {
    QFETCH(int, button);
    QFETCH(bool, onArrow);
    QFETCH(int, area);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("lists.sql")});
    DataSource source;
    bind(source, folder, kAuto);
    DataBoundList list;
    list.setDataSource(&source, QStringLiteral("prodogy"));
    list.setText(QStringLiteral("Select A Horse"));
    list.resize(184, 21);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.showPopup(); // the rows as they are now
    list.hidePopup();
    QCOMPARE(list.count(), 4);
    // The click's handler reads the rows again, as the window's handlers do.
    QStringList events;
    connect(&list, &DataBoundList::clicked, [&](int where) {
        events << QStringLiteral("click %1, %2").arg(where).arg(list.view()->isVisible() ? "open" : "closed");
        source.Refresh();
    });
    runSql(folder.databasePath(), "INSERT INTO Pedigree (prodogy) VALUES ('Apple''s Pie')");

    QStyleOptionComboBox option;
    option.initFrom(&list);
    const QRect arrow =
        list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &list);
    const QPoint at = onArrow ? arrow.center() : QPoint(6, list.height() / 2);
    QTest::mousePress(&list, Qt::MouseButton(button), {}, at);
    if (area < 0) {
        QVERIFY(events.isEmpty());
        QVERIFY(!list.view()->isVisible());
    } else {
        QCOMPARE(events, QStringList{QStringLiteral("click %1, closed").arg(area)});
        QVERIFY(list.view()->isVisible());
        QCOMPARE(list.count(), 5);
        QCOMPARE(list.itemText(0), QStringLiteral("Apple's Pie"));
    }
    QCOMPARE(list.text(), QStringLiteral("Select A Horse"));
    QTest::mouseRelease(&list, Qt::MouseButton(button), {}, at);
    list.hidePopup();
}

void DataListTest::keysAreDiscardedWhenHandlersZeroThem() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("lists.sql")});
    DataSource source;
    bind(source, folder, kSire);
    source.Refresh();
    DataBoundList list;
    list.setDataSource(&source, QStringLiteral("sire"));
    list.setText(QStringLiteral("Select a Sire"));
    int keyDowns = 0, keyPresses = 0;
    connect(&list, &DataBoundList::keyDown, [&](int* key, int) {
        ++keyDowns;
        *key = 0;
    });
    connect(&list, &DataBoundList::keyPress, [&](int* ascii) {
        ++keyPresses;
        *ascii = 0;
    });
    QSignalSpy changes(&list, &DataBoundList::changed);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTest::keyClicks(&list, QStringLiteral("Ze"));
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(keyDowns, 5); // the Alt key itself comes down too
    QCOMPARE(changes.count(), 0);
    QCOMPARE(list.text(), QStringLiteral("Select a Sire"));
    QVERIFY(!list.view()->isVisible());
}

void DataListTest::lostFocusOnlyToAnotherControl_data() {
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<bool>("lost");
    QTest::newRow("a click on another control") << Qt::MouseFocusReason << true;
    QTest::newRow("the tab key") << Qt::TabFocusReason << true;
    QTest::newRow("code") << Qt::OtherFocusReason << true;
    // What the toolkit sends when the list's own drop-down opens, and when another window comes first.
    QTest::newRow("the list's drop-down") << Qt::PopupFocusReason << false;
    QTest::newRow("another window") << Qt::ActiveWindowFocusReason << false;
}

void DataListTest::lostFocusOnlyToAnotherControl() {
    QFETCH(Qt::FocusReason, reason);
    QFETCH(bool, lost);
    DataBoundList list;
    QSignalSpy spy(&list, &DataBoundList::lostFocus);
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(&list, &out);
    QCOMPARE(spy.size(), lost ? 1 : 0);
}

void DataListTest::refreshOffersNewRowsAndKeepsText() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("lists.sql")});
    DataSource source;
    bind(source, folder, kAuto);
    DataBoundList list;
    list.setDataSource(&source, QStringLiteral("prodogy"));
    source.Refresh();
    list.setText(QStringLiteral("Select A Horse"));
    runSql(folder.databasePath(), "INSERT INTO Pedigree (prodogy) VALUES ('Apple''s Pie')");
    QCOMPARE(list.count(), 4);
    QSignalSpy changes(&list, &DataBoundList::changed);
    source.Refresh();
    QCOMPARE(list.count(), 5);
    QCOMPARE(list.itemText(0), QStringLiteral("Apple's Pie"));
    QCOMPARE(list.text(), QStringLiteral("Select A Horse"));
    QCOMPARE(changes.count(), 0);
}

// A register of 100,000 horses, "Horse 000001" to "Horse 100000", and 150 more of one name in the
// middle, across the boundary of two pages.
void makeLongList(const ProgramFolder& folder) {
    folder.makeDatabase({});
    runSql(folder.databasePath(),
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
           "INSERT INTO Pedigree (prodogy) SELECT printf('Horse %06d', i) FROM n;"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
           "INSERT INTO Pedigree (prodogy) SELECT 'Horse 050000' FROM n");
}

// The drop-down reads a page of the rows when it opens and the rest as it is scrolled, every row once,
// in order, twins of one name included.
void DataListTest::longListReadsItsRowsAsShown() {
    ProgramFolder folder;
    makeLongList(folder);
    DataSource source;
    bind(source, folder, kAuto);
    DataBoundList list;
    list.setDataSource(&source, QStringLiteral("prodogy"));
    list.setText(QStringLiteral("Select A Horse"));
    list.show();
    list.showPopup();
    QVERIFY(list.count() < 1000);
    QCOMPARE(list.itemText(0), QStringLiteral("Horse 000001"));
    const int opened = list.count();
    list.view()->scrollToBottom(); // the view asks for more as it reaches the end
    QVERIFY(list.count() > opened);
    while (list.model()->canFetchMore(QModelIndex()))
        list.model()->fetchMore(QModelIndex());
    QCOMPARE(list.count(), 100150);
    QCOMPARE(list.itemText(49998), QStringLiteral("Horse 049999"));
    QCOMPARE(list.itemText(49999), QStringLiteral("Horse 050000"));
    QCOMPARE(list.itemText(50149), QStringLiteral("Horse 050000"));
    QCOMPARE(list.itemText(50150), QStringLiteral("Horse 050001"));
    QCOMPARE(list.itemText(100149), QStringLiteral("Horse 100000"));
    list.hidePopup();
}

void DataListTest::openListKeysPassTheHandlers_data() {
    QTest::addColumn<bool>("discard");    // the handlers set every key to 0
    QTest::addColumn<QList<int>>("keys"); // a character below 128, else a key code
    QTest::addColumn<QString>("shown");   // the list's text after them
    QTest::addColumn<QString>("current"); // the open list's row after them, "" when it closed
    QTest::addColumn<QStringList>("events");
    const QList<int> downReturn{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return};
    QTest::newRow("discarded: no move, no pick")
        << true << downReturn << "Foal One"
        << "Foal One" << QStringList{"down 16777237", "down 16777237", "down 16777220"};
    QTest::newRow("discarded letters: no seek") << true << QList<int>{'z'} << "Foal One"
                                                << "Foal One" << QStringList{"down 90"};
    QTest::newRow("let through: as in any list")
        << false << downReturn << "Zephyr"
        << "" << QStringList{"down 16777237", "down 16777237", "down 16777220", "change", "click 2"};
    QTest::newRow("Escape: closed without a pick") << true << QList<int>{Qt::Key_Escape} << "Foal One"
                                                   << "" << QStringList();
    QTest::newRow("Escape let through") << false << QList<int>{Qt::Key_Down, Qt::Key_Escape} << "Foal One"
                                        << "" << QStringList{"down 16777237"};
}

// Keys typed into the open drop-down reach the list's handlers as those typed into the closed list do;
// one they discard neither moves the row nor picks. Escape closes it and picks nothing.
void DataListTest::openListKeysPassTheHandlers() {
    QFETCH(bool, discard);
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    QFETCH(QString, current);
    QFETCH(QStringList, events);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("lists.sql")});
    DataSource source;
    bind(source, folder, kSire);
    DataBoundList list;
    list.setDataSource(&source, QStringLiteral("sire"));
    list.setText(QStringLiteral("Foal One"));
    QStringList seen;
    connect(&list, &DataBoundList::keyDown, [&](int* key, int) {
        seen << QStringLiteral("down %1").arg(*key);
        if (discard)
            *key = 0;
    });
    connect(&list, &DataBoundList::keyPress, [&](int* ascii) {
        seen << QStringLiteral("press %1").arg(*ascii);
        if (discard)
            *ascii = 0;
    });
    connect(&list, &DataBoundList::changed, [&] { seen << QStringLiteral("change"); });
    connect(&list, &DataBoundList::clicked, [&](int area) { seen << QStringLiteral("click %1").arg(area); });
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.showPopup();
    QCOMPARE(list.view()->currentIndex().data().toString(), QStringLiteral("Foal One"));
    for (const int key : keys) {
        // As the window system hands keys over while the drop-down is open.
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        if (key < 128)
            QTest::keyClick(popup->windowHandle(), char(key));
        else
            QTest::keyClick(popup->windowHandle(), Qt::Key(key));
    }
    QCOMPARE(seen, events);
    QCOMPARE(list.text(), shown);
    QCOMPARE(list.view()->isVisible(), !current.isEmpty());
    if (!current.isEmpty())
        QCOMPARE(list.view()->currentIndex().data().toString(), current);
    list.hidePopup();
}

// A character an input method composes into the open drop-down is a typed key too.
void DataListTest::composedCharacterSeeksNothing() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("lists.sql")});
    DataSource source;
    bind(source, folder, kSire);
    DataBoundList list;
    list.setDataSource(&source, QStringLiteral("sire"));
    list.setText(QStringLiteral("Arrow"));
    int presses = 0;
    connect(&list, &DataBoundList::keyPress, [&](int* ascii) {
        ++presses;
        *ascii = 0;
    });
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.showPopup();
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("Z"));
    QCoreApplication::sendEvent(list.view(), &composed);
    QCOMPARE(presses, 1);
    QCOMPARE(list.view()->currentIndex().data().toString(), QStringLiteral("Arrow"));
    QVERIFY(list.view()->isVisible());
    list.hidePopup();
}

// With the keys gone, the wheel still scrolls the open drop-down, and picks nothing.
void DataListTest::openListTakesTheWheel() {
    ProgramFolder folder;
    makeLongList(folder);
    DataSource source;
    bind(source, folder, kAuto);
    DataBoundList list;
    list.setDataSource(&source, QStringLiteral("prodogy"));
    list.setText(QStringLiteral("Select A Horse"));
    QSignalSpy changes(&list, &DataBoundList::changed);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.showPopup();
    QWidget* viewport = list.view()->viewport();
    const QPoint middle = viewport->rect().center();
    QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    QCOMPARE(list.view()->indexAt(QPoint(2, 2)).data().toString(), QStringLiteral("Horse 000004"));
    QVERIFY(list.view()->isVisible());
    QCOMPARE(changes.count(), 0);
    list.hidePopup();
}

void DataListTest::opensOnTheShownName_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("current"); // the row the drop-down opens on, "" for none
    QTest::addColumn<QString>("first");   // the first row it holds
    QTest::newRow("a name deep in the list") << "Horse 077700"
                                             << "Horse 077700"
                                             << "Horse 077500";
    QTest::newRow("a name of the first page") << "Horse 000007"
                                              << "Horse 000007"
                                              << "Horse 000001";
    QTest::newRow("a prompt") << "Select A Horse"
                              << ""
                              << "Horse 000001";
    QTest::newRow("another letter case is no row") << "horse 077700"
                                                   << ""
                                                   << "Horse 000001";
}

// The drop-down opens on the row of the text it shows, wherever that row stands, and at the first row
// when the text is no row.
void DataListTest::opensOnTheShownName() {
    QFETCH(QString, shown);
    QFETCH(QString, current);
    QFETCH(QString, first);
    ProgramFolder folder;
    makeLongList(folder);
    DataSource source;
    bind(source, folder, kAuto);
    DataBoundList list;
    list.setDataSource(&source, QStringLiteral("prodogy"));
    list.show();
    list.setText(QStringLiteral("Horse 040000")); // opened somewhere else first
    list.showPopup();
    list.hidePopup();
    list.setText(shown);
    list.showPopup();
    const QModelIndex at = list.view()->currentIndex();
    QCOMPARE(at.isValid() ? at.data().toString() : QString(), current);
    QCOMPARE(list.itemText(0), first);
    QCOMPARE(list.text(), shown);
    if (first != QLatin1String("Horse 000001")) {
        // Scrolled to the top of what is read, the rows before come in and the row stays where it was.
        list.view()->scrollToTop();
        QCOMPARE(list.view()->currentIndex().data().toString(), current);
        QVERIFY(list.view()->currentIndex().row() > at.row());
        QCOMPARE(list.itemText(list.view()->currentIndex().row() - 1), QStringLiteral("Horse 077699"));
    }
    list.hidePopup();
}

QTEST_MAIN(DataListTest)
#include "tst_datalist.moc"
