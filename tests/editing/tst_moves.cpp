/*
 * Drives the main window's move-to-front and Undo through scripted steps, and after every step
 * checks the main horse, the global move count, the Undo button, box 0 and the newest history
 * entry. state() joins those five into one string so a whole step is checked by one comparison.
 * gMoveCount and gMoveHistory are globals that outlive a window, as the reload row shows. That is
 * why init() resets them before each test function, and cleanup() destroys windows queued for
 * deletion. Further tests check that Undo brings back the yellow marking of repeated ancestors and
 * that a full history drops its oldest entry.
 */
#include "ChartTestSupport.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "platform/Colors.h"
#include "platform/DataBoundList.h"
#include "shared/Globals.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// Every check and click of Undo goes through this accessor, which takes the button from the first
// toolbar by its index.
QAction* undoButton(const MainWindow& w) {
    return w.TB1Button(11);
}

// What a step leaves: the main horse, the move count, the Undo button, box 0 (the refilled chart) and
// the newest entry of the history.
QString state(const MainWindow& w) {
    // The last field indexes gMoveHistory by the move count, so it is the name the next Undo
    // brings back. Slot 0 is never filled, so at count 0 the string ends in '|', as in "Aldoran
    // Star|0|off|Northwind|".
    return QStringList{w.txtPed->text(), QString::number(gMoveCount),
                       undoButton(w)->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"),
                       w.txt[0]->text(), gMoveHistory[size_t(gMoveCount)]}
        .join(QLatin1Char('|'));
}

} // namespace

class MovesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sequences_data();
    void sequences();
    void undoPaintsTheRepeats_data();
    void undoPaintsTheRepeats();
    void fullHistoryKeepsTheNewest();
};

// The move history and count are globals, so without this reset one test function would start from
// the moves of the one before.
void MovesTest::init() {
    resetGlobals();
}

void MovesTest::cleanup() {
    // Runs the queued deferred deletions so that windows released with deleteLater are destroyed
    // before the next test function starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each row's "after" list holds exactly one expected state per entry of its "steps" list, compared
// index by index in sequences().
void MovesTest::sequences_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QStringList>("steps");
    // After each step: main box | move count | Undo button | box 0 | newest history entry.
    QTest::addColumn<QStringList>("after");

    struct Row {
        const char* name;
        QStringList steps;
        QStringList after;
    };
    // In the select row, choosing Tamsin Rose through the picker keeps the count at 1 but turns
    // Undo off. The next move makes the count 2 with Tamsin Rose in history, the first Undo
    // returns to her with Undo on, and the second reaches Aldoran Star at count 0. In the reload
    // row the new window starts on Aldoran Star with count 2 and Undo off, so that Undo is
    // ignored. The move to Lady's Promise (count 3) turns it on, and three Undos then walk back
    // through the history kept from before the reload.
    const QList<Row> rows = {
        {"one move, one undo",
         {"move Northwind", "undo"},
         {"Northwind|1|on|Windhaven Sultan|Aldoran Star", "Aldoran Star|0|off|Northwind|"}},
        {"three moves, three undos",
         {"move Northwind", "move Windhaven Sultan", "move Silver Emir", "undo", "undo", "undo", "undo"},
         {"Northwind|1|on|Windhaven Sultan|Aldoran Star", "Windhaven Sultan|2|on|Silver Emir|Northwind",
          "Silver Emir|3|on|Desert Falcon|Windhaven Sultan", "Windhaven Sultan|2|on|Silver Emir|Northwind",
          "Northwind|1|on|Windhaven Sultan|Aldoran Star", "Aldoran Star|0|off|Northwind|",
          "Aldoran Star|0|off|Northwind|"}},
        {"move, select a horse, move, two undos",
         {"move Northwind", "select Tamsin Rose", "move Dawnridge Khan", "undo", "undo"},
         {"Northwind|1|on|Windhaven Sultan|Aldoran Star", "Tamsin Rose|1|off|Dawnridge Khan|Aldoran Star",
          "Dawnridge Khan|2|on|Khan Rashid|Tamsin Rose", "Tamsin Rose|1|on|Dawnridge Khan|Aldoran Star",
          "Aldoran Star|0|off|Northwind|"}},
        {"the history outlives a reload of the window",
         {"move Northwind", "move Windhaven Sultan", "reload", "undo", "move Lady's Promise", "undo", "undo",
          "undo"},
         {"Northwind|1|on|Windhaven Sultan|Aldoran Star", "Windhaven Sultan|2|on|Silver Emir|Northwind",
          "Aldoran Star|2|off|Northwind|Northwind", "Aldoran Star|2|off|Northwind|Northwind",
          "Lady's Promise|3|on|Tamarind Prince|Aldoran Star", "Aldoran Star|2|on|Northwind|Northwind",
          "Northwind|1|on|Windhaven Sultan|Aldoran Star", "Aldoran Star|0|off|Northwind|"}},
        // The name goes back as stored; a name without a record is filled from the pickers' texts.
        {"undo to a horse deleted since",
         {"move Northwind", "forget Aldoran Star", "undo"},
         {"Northwind|1|on|Windhaven Sultan|Aldoran Star", "Northwind|1|on|Windhaven Sultan|Aldoran Star",
          "Aldoran Star|0|off|Select a Sire|"}},
    };
    // Every row runs on both window sizes, named "large, <row>" or "small, <row>".
    for (const bool large : {true, false}) {
        for (const Row& row : rows) {
            QTest::addRow("%s, %s", large ? "large" : "small", row.name) << large << row.steps << row.after;
        }
    }
}

void MovesTest::sequences() {
    QFETCH(bool, large);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, after);
    ProgramFolder folder;
    folder.useShippedDatabase();
    ScriptedServices scripted;
    auto w = shownWindow(large);
    // A fresh window opens on Aldoran Star with no moves and Undo disabled.
    QCOMPARE(state(*w), QStringLiteral("Aldoran Star|0|off|Northwind|"));

    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString& step = steps[i];
        // section(' ', 1) returns everything after the first space, so names containing spaces,
        // such as "Windhaven Sultan", come through whole.
        const QString name = step.section(QLatin1Char(' '), 1);
        if (step.startsWith(QLatin1String("move "))) {
            w->moveToFront(name);
        } else if (step == QLatin1String("undo")) {
            undoButton(*w)->trigger(); // as a click does: nothing while the button is disabled
        } else if (step.startsWith(QLatin1String("select "))) {
            // A selection goes through the pedigree menu and then the picker's text, as a user
            // choosing a horse would, rather than through moveToFront.
            w->mnuPedigree->trigger();
            w->DBCombo1->setText(name);
        } else if (step == QLatin1String("reload")) {
            // The old window is destroyed before the new one is shown; the globals are left alone,
            // so the new window must pick up the existing history.
            w.reset();
            w = shownWindow(large);
        } else if (step.startsWith(QLatin1String("forget "))) {
            // Deletes the horse's record and its "zzzzz" companion row straight from the database
            // file while the window stays open, so the next Undo finds no record for that name.
            runSql(folder.databasePath(),
                   QStringLiteral("DELETE FROM Pedigree WHERE prodogy IN ('%1', 'zzzzz%1')").arg(name));
        }
        QCOMPARE(state(*w), after[i]);
        // Slot 0 of the history must stay empty after every step, including Undos at count 0.
        QCOMPARE(gMoveHistory[0], QString());
        // Only the large window has a title label, and it must follow the main box after every
        // step.
        if (large)
            QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Pedigree of ") + w->txtPed->text());
    }
    // The scripted services collect any message the window raises; none of these sequences may
    // produce one.
    QVERIFY(scripted.messages.isEmpty());
}

void MovesTest::undoPaintsTheRepeats_data() {
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << true;
    QTest::newRow("small") << false;
}

void MovesTest::undoPaintsTheRepeats() {
    QFETCH(bool, large);
    ProgramFolder folder;
    folder.useShippedDatabase();
    ScriptedServices scripted;
    auto w = shownWindow(large);
    // Boxes that yellowBoxes reports as marked on the starting chart of Aldoran Star.
    const QList<int> aldoranStar{6, 10, 14, 15, 22, 23};
    QCOMPARE(yellowBoxes(*w), aldoranStar);

    w->moveToFront(QStringLiteral("Northwind"));
    // moveToFront alone does not repaint the marking, so CheckDups is called here as the chart
    // click that runs a move would call it.
    w->CheckDups(); // the repaint of the chart click that ran the move
    QCOMPARE(yellowBoxes(*w), QList<int>());
    // Box 6 loses its yellow and must carry this exact colour value instead.
    QCOMPARE(w->txt[6]->palette().color(QPalette::Base), colors::toQColor(12632256));

    // No CheckDups call follows the Undo, so the Undo itself must restore the marking and the
    // box's text.
    undoButton(*w)->trigger();
    QCOMPARE(w->txtPed->text(), QStringLiteral("Aldoran Star"));
    QCOMPARE(yellowBoxes(*w), aldoranStar);
    QCOMPARE(w->txt[6]->text(), QStringLiteral("Silver Emir"));
}

void MovesTest::fullHistoryKeepsTheNewest() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    ScriptedServices scripted;
    auto w = shownWindow(true);
    // 51 moves through these horses in turn; move k replaces the horse that move k-1 brought.
    const QStringList horses{QStringLiteral("Northwind"),   QStringLiteral("Windhaven Sultan"),
                             QStringLiteral("Silver Emir"), QStringLiteral("Desert Falcon"),
                             QStringLiteral("Tamsin Rose"), QStringLiteral("Dawnridge Khan")};
    // shown[0] is the starting horse, and shown[k] is the horse that move k brings to the front.
    QStringList shown{QStringLiteral("Aldoran Star")};
    for (int k = 1; k <= 51; ++k) {
        // The six names repeat, so move 51 brings horses[50 % 6], that is Silver Emir, as checked
        // after the loop.
        shown << horses[(k - 1) % horses.size()];
        w->moveToFront(shown.last());
        // The count stops at 50: move 51 leaves it at 50 instead of 51.
        QCOMPARE(gMoveCount, qMin(k, 50));
    }
    // The replaced horse of the first move is gone; slot 1 holds the one that the second move replaced.
    QCOMPARE(gMoveHistory[1], QStringLiteral("Northwind"));
    // After the shift, slot k holds shown[k], the horse that move k+1 replaced. So slot 2 is
    // Windhaven Sultan and slot 50 is shown[50] = horses[49 % 6], again Windhaven Sultan.
    QCOMPARE(gMoveHistory[2], QStringLiteral("Windhaven Sultan"));
    QCOMPARE(gMoveHistory[50], QStringLiteral("Windhaven Sultan"));
    QCOMPARE(w->txtPed->text(), QStringLiteral("Silver Emir"));

    // Undo number 51 - k brings back shown[k] and leaves the count at k - 1. Aldoran Star, dropped
    // from the full history, is never reached.
    for (int k = 50; k >= 1; --k) {
        QVERIFY(undoButton(*w)->isEnabled());
        undoButton(*w)->trigger();
        QCOMPARE(w->txtPed->text(), shown[k]);
        QCOMPARE(gMoveCount, k - 1);
    }
    QCOMPARE(w->txtPed->text(), QStringLiteral("Northwind"));
    QVERIFY(!undoButton(*w)->isEnabled());
    // Triggering the disabled button does nothing: the horse and the count both stay as they were.
    undoButton(*w)->trigger();
    QCOMPARE(w->txtPed->text(), QStringLiteral("Northwind"));
    QCOMPARE(gMoveCount, 0);
    QVERIFY(scripted.messages.isEmpty());
}

// QTEST_MAIN supplies the main function and the application object that the shown windows need.
QTEST_MAIN(MovesTest)
#include "tst_moves.moc"
