/*
 * Tests the program's window lifecycle: the main window's first activation (welcome window and
 * backup warning, each at most once), the hourglass pointer, the exits, the backup command, the
 * About box and help, and exact matching of tool-bar keys. Each test makes a ProgramFolder with
 * the shipped database, scripts message boxes through ScriptedServices, and shows the main window
 * as the splash window's timer would. initTestCase sets the quit rule once for the whole run.
 * cleanup unloads every named top-level window and runs pending deletions, so each test starts
 * with no windows loaded and a normal pointer. Some tests run the real event loop, and its exit
 * code tells whether the program quit or was still running.
 */
#include "ModalAnswerer.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "platform/DataBoundList.h"
#include "platform/HelpWindow.h"
#include "platform/Pointer.h"
#include "platform/Settings.h"
#include "platform/Windows.h"
#include "shared/Globals.h"
#include "startup/AboutWindow.h"
#include "startup/BackupWindow.h"
#include "startup/WelcomeWindow.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

const QString kWarning = QStringLiteral(
    "This update has altered your Database. Your old backups will no longer work. Please make a new backup "
    "of your Data!");

// The program's named top-level windows that are still loaded, once pending deletions have run.
QStringList loadedWindows() {
    // Unloaded windows are deleted later, so pending deletions must run first or the closed
    // windows would still be listed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Menus and tool tips are top-level widgets too, and unnamed widgets are not program
        // windows, so all three are left out.
        if (!w->objectName().isEmpty() && !w->inherits("QMenu") && w->isWindow() &&
            w->windowType() != Qt::ToolTip)
            names << w->objectName();
    }
    // Sorted so that comparisons do not depend on the order in which the windows were created.
    names.sort();
    return names;
}

// Runs the program's event loop as main() does until the program quits, or gives up after a while;
// the exit code tells which: 0 quit, 99 still running.
int runEventLoop(int milliseconds) {
    // The timer lives on the stack and is destroyed when exec returns, so a loop that quit early
    // leaves no stray exit(99) behind for a later test.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(milliseconds);
    return QApplication::exec();
}

// The main window as the splash window's timer shows it; its activation comes from the event loop.
MainWindow* shownMainWindow() {
    gLayout = QStringLiteral("L");
    return showMainWindow();
}

QString helpFile() {
    // aboutAndHelp checks that this backslash name resolves to pedigree.HLP inside the test's
    // program folder.
    return settings::programFile(QStringLiteral("\\pedigree.HLP"));
}

} // namespace

class LifecycleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void firstActivationRunsOnce_data();
    void firstActivationRunsOnce();
    void failedFirstActivationIsNotRepeated();
    void noActivationWhileDisabled();
    void exitsUnloadEveryWindow_data();
    void exitsUnloadEveryWindow();
    void backupUnloadsTheWindowAndKeepsTheProgramRunning_data();
    void backupUnloadsTheWindowAndKeepsTheProgramRunning();
    void aboutAndHelp();
    void toolBarKeysCompareExactly_data();
    void toolBarKeysCompareExactly();
};

void LifecycleTest::initTestCase() {
    // As in main(): the program ends when its main window goes and no other window is shown, and the
    // backup window brings the main window back.
    QApplication::setQuitOnLastWindowClosed(false);
    installMainWindowShower();
}

void LifecycleTest::cleanup() {
    // Windows left loaded by a test, or by a failed one, would otherwise show up in the next
    // test's loadedWindows.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->objectName().isEmpty())
            windows::unload(w);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A test may stop with the hourglass still showing, and later tests check the pointer.
    pointer::normal();
}

void LifecycleTest::firstActivationRunsOnce_data() {
    // The Options value that switches the welcome window on or off.
    QTest::addColumn<QString>("firstime");
    QTest::addColumn<QString>("newBackup");
    // The rows use 1 for OK, which starts a backup, and 2 for Cancel.
    QTest::addColumn<int>("answer"); // to the backup warning
    // The windows expected, in the order they open.
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("welcome") << "Yes"
                             << "" << 0 << QStringList{"welcome"};
    QTest::newRow("welcome switched off") << "No"
                                          << "" << 0 << QStringList{};
    QTest::newRow("after a migration, warning cancelled") << "No"
                                                          << "NewBackup" << 2 << QStringList{"warning"};
    QTest::newRow("welcome, then the warning answered OK")
        << "Yes"
        << "NewBackup" << 1 << QStringList{"welcome", "warning"};
}

void LifecycleTest::firstActivationRunsOnce() {
    QFETCH(QString, firstime);
    QFETCH(QString, newBackup);
    QFETCH(int, answer);
    QFETCH(QStringList, shown);
    ProgramFolder folder;
    folder.useShippedDatabase();
    runSql(folder.databasePath(), QStringLiteral("UPDATE Options SET firstime = '%1'").arg(firstime));
    gNewBackup = newBackup;
    ScriptedServices scripted;
    // Queued answer, taken by the backup warning box.
    scripted.answers << answer;
    QStringList seen;
    scripted.onMessage = [&](const ScriptedServices::Message& m) {
        QCOMPARE(m.text, kWarning);
        QCOMPARE(m.style, 49);
        QCOMPARE(m.title, QStringLiteral("Backup Warning"));
        seen << QStringLiteral("warning");
    };
    // The answerer is called for each modal window; only the welcome window is expected here.
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* welcome = qobject_cast<WelcomeWindow*>(modal);
        QVERIFY(welcome);
        seen << QStringLiteral("welcome");
        // A second welcome means the first activation ran again; setting gActivated and clicking
        // OK stops the repeats so the comparison can report the failure.
        if (seen.count(QStringLiteral("welcome")) > 1) {
            gActivated =
                QStringLiteral("Yes"); // already wrong; ends the chain of windows so the test can fail
            welcome->cmdOk->click();
            return;
        }
        // Whatever the window system raises while it is open, it opens once.
        MainWindow* main = mainWindow();
        // Both a posted activation event and a queued direct Form_Activate reach the main window
        // while the welcome window is open. If either restarted the first activation, a second
        // welcome would appear. OK is clicked 30 ms later, so both of them run first.
        QCoreApplication::postEvent(main, new QEvent(QEvent::WindowActivate));
        QTimer::singleShot(0, main, [main] { main->Form_Activate(); });
        QTimer::singleShot(30, welcome->cmdOk, &QPushButton::click);
    });

    // Set so the test can check that the first activation clears it.
    pointer::hourglass(); // as the splash window's timer leaves it
    QPointer<MainWindow> w = shownMainWindow();
    QTRY_COMPARE(seen, shown);
    // After the expected windows have appeared, a short wait followed by a second comparison
    // catches any repeat that comes late.
    QTest::qWait(50);
    QCOMPARE(seen, shown);
    QVERIFY(!pointer::isHourglass());
    QCOMPARE(gActivated, QStringLiteral("Yes"));

    // Answering OK to the warning opens the backup window and unloads the main window; the
    // QPointer becomes null once pending deletions have run.
    const bool backup = answer == 1;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.isNull(), backup);
    auto* backupWindow = qobject_cast<BackupWindow*>(windows::find(QStringLiteral("frmBackup")));
    QCOMPARE(bool(backupWindow), backup);
    if (backup) {
        // The backup abandoned: the main window loads afresh, and its activation stays quiet.
        backupWindow->cmdCancel_Click();
        w = mainWindow();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->txtPed->text(), QStringLiteral("Aldoran Star"));
    }

    // Later activations only set the pointer back to normal.
    pointer::hourglass();
    w->Form_Activate();
    QVERIFY(!pointer::isHourglass());
    pointer::hourglass();
    QEvent activate(QEvent::WindowActivate);
    // The event path may act through the event loop, so the check waits for it with QTRY.
    QCoreApplication::sendEvent(w, &activate);
    QTRY_VERIFY(!pointer::isHourglass());
    QTest::qWait(20);
    QCOMPARE(seen, shown);
    // The welcome is a modal window, not a message, so only the warning adds to the messages.
    QCOMPARE(scripted.messages.size(), newBackup.isEmpty() ? 0 : 1);
}

void LifecycleTest::failedFirstActivationIsNotRepeated() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    // With no Options row, both the load and the first activation fail with error 3021; the
    // message's text before the first carriage return is that number.
    runSql(folder.databasePath(), QStringLiteral("DELETE FROM Options"));
    gNewBackup = QStringLiteral("NewBackup");
    ScriptedServices scripted;
    MainWindow* w = shownMainWindow();
    // One box from the load, one from the first activation: each of the error's number.
    QTRY_COMPARE(scripted.messages.size(), 2);
    for (const ScriptedServices::Message& m : scripted.messages)
        QCOMPARE(m.text.section(QChar(13), 0, 0), QStringLiteral("3021"));
    // Later activations add no message, so a failed first activation still counts as done.
    w->Form_Activate();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    QTest::qWait(50);
    QCOMPARE(scripted.messages.size(), 2);
}

// Under the wait window the main window is disabled: an activation then, or one that came just before
// it was disabled, leaves the screen's hourglass alone; enabled again, an activation ends it.
void LifecycleTest::noActivationWhileDisabled() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    MainWindow* w = shownMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::qWait(20);
    pointer::hourglass();

    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    w->setEnabled(false);
    QTest::qWait(20);
    QVERIFY(pointer::isHourglass());
    QCoreApplication::sendEvent(w, &activate);
    QTest::qWait(20);
    QVERIFY(pointer::isHourglass());
    // The hourglass is the application's override cursor, which is gone once the pointer is back
    // to normal.
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    w->setEnabled(true);
    QCoreApplication::sendEvent(w, &activate);
    QTRY_VERIFY(!pointer::isHourglass());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(scripted.messages.isEmpty());
}

void LifecycleTest::exitsUnloadEveryWindow_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("menu") << "menu";
    QTest::newRow("tool-bar") << "tool-bar";
    QTest::newRow("close box") << "close box";
}

void LifecycleTest::exitsUnloadEveryWindow() {
    QFETCH(QString, route);
    ProgramFolder folder;
    folder.useShippedDatabase();
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    MainWindow* w = shownMainWindow();
    // The help window is open too, so each exit route must also unload it.
    showHelpWindow(QStringLiteral(SOURCE_DATA_DIR "/runtime/pedigree.HLP"));
    QCOMPARE(loadedWindows(), (QStringList{"form1", "frmHelp"}));

    // Queued with a zero delay, the command runs inside the event loop that runEventLoop starts;
    // quitting makes that loop return 0.
    QTimer::singleShot(0, w, [w, route] {
        if (route == QLatin1String("menu"))
            w->mnuExit->trigger();
        else if (route == QLatin1String("tool-bar"))
            w->TB1Button(13)->trigger();
        else
            w->windowHandle()->close(); // through the window system, as the close box does
    });
    QCOMPARE(runEventLoop(5000), 0);
    QCOMPARE(loadedWindows(), QStringList());
    QVERIFY(scripted.messages.isEmpty());
}

void LifecycleTest::backupUnloadsTheWindowAndKeepsTheProgramRunning_data() {
    QTest::addColumn<bool>("toolBar");
    QTest::newRow("menu") << false;
    QTest::newRow("tool-bar") << true;
}

void LifecycleTest::backupUnloadsTheWindowAndKeepsTheProgramRunning() {
    QFETCH(bool, toolBar);
    ProgramFolder folder;
    folder.useShippedDatabase();
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    MainWindow* w = shownMainWindow();
    showHelpWindow(QStringLiteral(SOURCE_DATA_DIR "/runtime/pedigree.HLP"));
    QTimer::singleShot(0, w, [w, toolBar] { (toolBar ? w->TB1Button(7) : w->mnuBackup)->trigger(); });
    // After 300 ms the loop is still running (99), and only the backup window is left loaded.
    QCOMPARE(runEventLoop(300), 99);
    QCOMPARE(loadedWindows(), QStringList{"frmBackup"});
    QVERIFY(windows::find(QStringLiteral("frmBackup"))->isVisible());
}

void LifecycleTest::aboutAndHelp() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    MainWindow* w = shownMainWindow();
    QWidget* about = nullptr;
    QWidget* owner = nullptr;
    // Records the About window and its parent widget, then closes it with OK.
    ModalAnswerer answerer([&](QWidget* modal) {
        about = qobject_cast<AboutWindow*>(modal);
        owner = modal->parentWidget();
        if (about)
            static_cast<AboutWindow*>(modal)->cmdOK->click();
    });
    w->mnuAbout->trigger();
    QVERIFY(about);
    QCOMPARE(owner, w);
    // After OK the About window is no longer loaded.
    QVERIFY(!windows::find(QStringLiteral("frmAbout")));

    w->mnuPedHelp->trigger();
    w->TB1Button(9)->trigger();
    // The Help menu and tool-bar button 9 each show help once, both with the same file.
    QCOMPARE(scripted.helpShown, QStringList(2, helpFile()));
    QCOMPARE(helpFile(), folder.file(QStringLiteral("pedigree.HLP")));
}

void LifecycleTest::toolBarKeysCompareExactly_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<bool>("helps");
    // Keys match exactly, including case and trailing blanks. Only "Select" shows the horse
    // picker, which puts the prompt into the main box. Only "Help" shows help.
    QTest::newRow("Select") << "Select" << true << false;
    QTest::newRow("select") << "select" << false << false;
    QTest::newRow("Help") << "Help" << false << true;
    QTest::newRow("Help with a blank") << "Help " << false << false;
    QTest::newRow("no key") << "" << false << false;
}

void LifecycleTest::toolBarKeysCompareExactly() {
    QFETCH(QString, key);
    QFETCH(bool, selects);
    QFETCH(bool, helps);
    ProgramFolder folder;
    folder.useShippedDatabase();
    ScriptedServices scripted;
    MainWindow w(true);
    // The window is loaded but never shown, so no activation runs and gActivated is left as it
    // was.
    w.Form_Load();
    w.TB1_ButtonClick(key);
    QCOMPARE(!w.DBCombo1->isHidden(), selects);
    QCOMPARE(w.txtPed->text(), selects ? QStringLiteral("Select A Horse") : QStringLiteral("Aldoran Star"));
    QCOMPARE(scripted.helpShown.size(), helps ? 1 : 0);
    QVERIFY(scripted.messages.isEmpty());
}

QTEST_MAIN(LifecycleTest)
#include "tst_lifecycle.moc"
