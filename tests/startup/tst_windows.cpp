/*
 * Tests the start-up windows and the services they call. The tests cover the splash window being
 * drawn before a long load, the About box's title, version and keys, and its System Info search
 * through registry values. They also cover the registry reader GetKeyValue, the welcome window's
 * stored choice, the fit of label texts, and the help file with its window. Most tests run under a
 * ScriptedServices that records message boxes and program starts instead of carrying them out, and
 * under a ProgramFolder that provides the files and registry store the code reads. cleanup
 * restores the version that initTestCase set, unloads every top-level window after each row, and
 * flushes deferred deletes so that no window outlives its test.
 */
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "platform/HelpWindow.h"
#include "platform/RealServices.h"
#include "platform/Registry.h"
#include "platform/Windows.h"
#include "shared/Globals.h"
#include "startup/AboutWindow.h"
#include "startup/SplashWindow.h"
#include "startup/WelcomeWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

namespace {

// The exact text the About box reports when it cannot start a System Info program. Both System
// Info tests compare it whole.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");
// Registry key under the local-machine root whose PATH value the System Info search reads first.
const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
// Registry key whose MSINFO value names a folder, searched only when the first value gives
// nothing.
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

QString helpFile() {
    // SOURCE_DATA_DIR is pasted in by string-literal concatenation, so the path is fixed when the
    // test is built.
    return QStringLiteral(SOURCE_DATA_DIR "/runtime/pedigree.HLP");
}

// The anchor names and the internal link targets of an HTML document.
void anchorsAndLinks(const QTextDocument& document, QSet<QString>& anchors, QSet<QString>& links) {
    // Walks every fragment of every block, because an anchor's name and a link's href sit in the
    // character format of the text they cover. Only hrefs that start with '#' are kept, without
    // the '#', so "#print" adds "print" to the links.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames())
                anchors.insert(name);
            if (format.anchorHref().startsWith(QLatin1Char('#')))
                links.insert(format.anchorHref().mid(1));
        }
    }
}

// Counts the paintings of the splash window's picture.
class SplashPaints : public QObject {
public:
    // Public so that the test's onMessage callback can read the count at the moment the message
    // appears.
    int count = 0;

protected:
    // Counts only paint events on a widget named Image1 whose window is named frmSplash. Returning
    // false passes every event on to its receiver unchanged.
    bool eventFilter(QObject* object, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Paint && widget && widget->objectName() == QLatin1String("Image1") &&
            widget->window()->objectName() == QLatin1String("frmSplash"))
            ++count;
        return false;
    }
};

} // namespace

// Each slot is one test; a slot ending in _data supplies the rows for the slot of the same name.
class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void splashIsDrawnBeforeItsLoad();
    void aboutShowsTheProgramsTitleAndVersion_data();
    void aboutShowsTheProgramsTitleAndVersion();
    void aboutClosesWithEnterOrEsc_data();
    void aboutClosesWithEnterOrEsc();
    void sysInfoSearchOrder_data();
    void sysInfoSearchOrder();
    void sysInfoNeedsKeysTheUserMayChange_data();
    void sysInfoNeedsKeysTheUserMayChange();
    void getKeyValueReadsTextValues_data();
    void getKeyValueReadsTextValues();
    void welcomeStoresTheChoice_data();
    void welcomeStoresTheChoice();
    void welcomeClosesWhenTheChoiceCannotBeStored();
    void textsShowWholeInTheirBoxes();
    void helpFileLinksResolveAndCoverTheProgram();
    void helpOpensOneWindowAtTheContents();
};

void WindowsTest::initTestCase() {
    // The titles checked below are built from this name, e.g. "About Bloodlinery".
    QApplication::setApplicationName(QStringLiteral("Bloodlinery"));
    QApplication::setApplicationVersion(QStringLiteral(BLOODLINERY_VERSION));
}

void WindowsTest::cleanup() {
    // Some rows set their own version; putting the built one back keeps the next row from seeing
    // it.
    QApplication::setApplicationVersion(QStringLiteral(BLOODLINERY_VERSION));
    for (QWidget* w : QApplication::topLevelWidgets())
        windows::unload(w);
    // Deferred deletes run only when posted events are delivered. Sending them here destroys the
    // unloaded windows before the next row starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The load may take many seconds without a chance to draw: the splash window stands drawn before it.
void WindowsTest::splashIsDrawnBeforeItsLoad() {
    ProgramFolder folder;
    // The options database plus an older full database under the name Pedigree.mdb, which the load
    // opens.
    folder.makeDatabase({QStringLiteral("options.sql")});
    folder.makeDatabase({QStringLiteral("older_full.sql")}, QStringLiteral("Pedigree.mdb"));
    // An older file that lacks a field: its migration stops the load with a message box.
    runSql(folder.file("Pedigree.mdb"), "ALTER TABLE Pedigree DROP COLUMN nickname;");
    SplashPaints paints;
    // Installed on the whole application, so the filter sees the splash picture's paints even
    // though that picture is created inside startSplash.
    qApp->installEventFilter(&paints);
    ScriptedServices scripted;
    int paintedBeforeTheMessage = -1;
    // Runs at the moment the message box would show, so it records how many paints happened before
    // the load stopped.
    scripted.onMessage = [&](const ScriptedServices::Message&) { paintedBeforeTheMessage = paints.count; };
    SplashWindow* splash = startSplash();
    qApp->removeEventFilter(&paints);
    // The splash's timer is stopped so that it cannot act after the checks below.
    splash->Timer1->stop();
    QCOMPARE(scripted.messages.size(), 1);
    // Only the prefix is checked: an error number followed by a carriage return.
    QVERIFY(scripted.messages.first().text.startsWith(QStringLiteral("3265\r")));
    // A value of -1 would mean the message never came, and 0 would mean the picture was not
    // painted before it.
    QVERIFY(paintedBeforeTheMessage > 0);
    QVERIFY(splash->isVisible());
}

void WindowsTest::aboutShowsTheProgramsTitleAndVersion_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");
    // Without a version given at start, the box shows the one the program was built with.
    QTest::newRow("the program's own") << ""
                                       << "Version 4.0.0";
    QTest::newRow("4.0.0") << "4.0.0"
                           << "Version 4.0.0";
    // Each dotted part is shown as a number, so leading zeros go ("04.01.002" shows 4.1.2), and
    // missing parts show as 0 ("2" shows 2.0.0).
    QTest::newRow("leading zeros") << "04.01.002"
                                   << "Version 4.1.2";
    QTest::newRow("major only") << "2"
                                << "Version 2.0.0";
}

void WindowsTest::aboutShowsTheProgramsTitleAndVersion() {
    QFETCH(QString, version);
    QFETCH(QString, shown);
    QApplication::setApplicationVersion(version);
    AboutWindow about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Bloodlinery"));
    QCOMPARE(about.lblTitle->text(), QStringLiteral("Bloodlinery"));
    QCOMPARE(about.lblVersion->text(), shown);
    QCOMPARE(about.Label1->text(), QStringLiteral("The Leading Pedigree Management Tool"));
}

void WindowsTest::aboutClosesWithEnterOrEsc_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void WindowsTest::aboutClosesWithEnterOrEsc() {
    QFETCH(int, key);
    AboutWindow about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // keyClick sends both press and release to the window; either key must hide it.
    QTest::keyClick(&about, Qt::Key(key));
    QVERIFY(!about.isVisible());
}

void WindowsTest::sysInfoSearchOrder_data() {
    QTest::addColumn<QString>("pathValue");     // "" leaves the value out
    QTest::addColumn<QString>("locationValue"); // "{dir}" is a folder of the test
    QTest::addColumn<QString>("programFile");   // made in {dir}; "" makes none
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("started"); // "" when nothing is started
    QTest::addColumn<bool>("unavailable");
    // A first value is started as written, even though no such file exists.
    QTest::newRow("first value run unchanged, unchecked") << "/nowhere/sys info"
                                                          << ""
                                                          << "" << true << "/nowhere/sys info" << false;
    QTest::newRow("first value before the second") << "/nowhere/first"
                                                   << "{dir}"
                                                   << "MSINFO32.EXE" << true << "/nowhere/first" << false;
    QTest::newRow("second value with the program") << ""
                                                   << "{dir}"
                                                   << "MSINFO32.EXE" << true << "{dir}/MSINFO32.EXE" << false;
    // The program file is found whatever its letter case, and the path started uses the name as it
    // is on disk.
    QTest::newRow("program in other letter case") << ""
                                                  << "{dir}"
                                                  << "msinfo32.exe" << true << "{dir}/msinfo32.exe" << false;
    // The second value names a folder without the program, so nothing starts and the unavailable
    // message follows.
    QTest::newRow("second value without the program") << ""
                                                      << "{dir}"
                                                      << "" << true << "" << true;
    QTest::newRow("no values") << ""
                               << ""
                               << "" << true << "" << true;
    // With starts false, ScriptedServices::startProgram reports failure. The attempt is still
    // recorded, and the unavailable message follows it.
    QTest::newRow("program fails to start") << "/nowhere/first"
                                            << ""
                                            << "" << false << "/nowhere/first" << true;
}

void WindowsTest::sysInfoSearchOrder() {
    QFETCH(QString, pathValue);
    QFETCH(QString, locationValue);
    QFETCH(QString, programFile);
    QFETCH(bool, starts);
    QFETCH(QString, started);
    QFETCH(bool, unavailable);
    ProgramFolder folder;
    QTemporaryDir dir;
    // Replaces every "{dir}" with the temporary folder, so "{dir}/MSINFO32.EXE" becomes the
    // program's full path in that folder.
    const auto place = [&](QString text) { return text.replace(QStringLiteral("{dir}"), dir.path()); };
    // Another key under the same root, so that the store exists even without the values looked for.
    registry::setValue(registry::Root::LocalMachine, QStringLiteral("SOFTWARE\\Other"), QStringLiteral("x"),
                       1);
    if (!pathValue.isEmpty())
        registry::setValue(registry::Root::LocalMachine, kSysInfoKey, QStringLiteral("PATH"),
                           place(pathValue));
    if (!locationValue.isEmpty())
        registry::setValue(registry::Root::LocalMachine, kLocationKey, QStringLiteral("MSINFO"),
                           place(locationValue));
    if (!programFile.isEmpty()) {
        QFile program(dir.path() + QLatin1Char('/') + programFile);
        // Opening for writing creates an empty file; only its existence matters to the search.
        QVERIFY(program.open(QIODevice::WriteOnly));
    }

    ScriptedServices scripted;
    // Set before the click, since startProgram returns this flag to the About box.
    scripted.programStarts = starts;
    AboutWindow about;
    // Calls the click handler directly rather than clicking the button.
    about.cmdSysInfo_Click();
    // At most one start is expected: none when `started` is empty, otherwise the placed path
    // alone.
    QCOMPARE(scripted.programsStarted, started.isEmpty() ? QStringList() : QStringList{place(started)});
    if (unavailable) {
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].text, kUnavailable);
        // The message carries style 0 and the application name from initTestCase as its title.
        QCOMPARE(scripted.messages[0].style, 0);
        QCOMPARE(scripted.messages[0].title, QStringLiteral("Bloodlinery"));
    } else {
        QVERIFY(scripted.messages.isEmpty());
    }
}

void WindowsTest::sysInfoNeedsKeysTheUserMayChange_data() {
    QTest::addColumn<QString>("valueName");
    QTest::newRow("first value") << "PATH";
    QTest::newRow("second value") << "MSINFO";
}

// The keys are opened for change, which a store closed to the user refuses: no program is started.
void WindowsTest::sysInfoNeedsKeysTheUserMayChange() {
    QFETCH(QString, valueName);
    ProgramFolder folder;
    QTemporaryDir dir;
    QFile program(dir.path() + QStringLiteral("/MSINFO32.EXE"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    // Each row stores only one of the two values, so each row shows that its own key is opened for
    // change.
    if (valueName == QLatin1String("PATH"))
        registry::setValue(registry::Root::LocalMachine, kSysInfoKey, valueName, program.fileName());
    else
        registry::setValue(registry::Root::LocalMachine, kLocationKey, valueName, dir.path());
    QStringList asked;
    // The hook refuses every file it is asked about and records it, so the test can show that the
    // refusal came from this check.
    registry::setChangeCheck([&](const QString& file) {
        asked << file;
        return false;
    });
    // The guard clears the hook on every exit, including the early return of a failed check, so
    // later tests meet no refusal.
    const auto restore = qScopeGuard([] { registry::setChangeCheck({}); });

    ScriptedServices scripted;
    AboutWindow about;
    about.cmdSysInfo_Click();
    // A non-empty list shows that the check was consulted, rather than the value simply being
    // missing.
    QVERIFY(!asked.isEmpty());
    QCOMPARE(scripted.programsStarted, QStringList());
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text, kUnavailable);
}

void WindowsTest::getKeyValueReadsTextValues_data() {
    QTest::addColumn<QJsonValue>("stored"); // null leaves the value out
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");
    QTest::newRow("text") << QJsonValue("C:\\Tools") << true << "C:\\Tools";
    // The text is read back without its trailing NUL.
    QTest::newRow("text with its terminating zero")
        << QJsonValue(QStringLiteral("abc") + QChar(0)) << true << "abc";
    // A number is read back as its decimal text.
    QTest::newRow("number") << QJsonValue(42) << true << "42";
    // A value of another type still reports found, but it leaves the caller's text as it was.
    QTest::newRow("other type keeps the text") << QJsonValue(QJsonArray{1, 2}) << true << "before";
    // These two rows mark the length limit: 1023 characters come back whole, while 1024 report not
    // found and empty the text.
    QTest::newRow("1023 characters fit") << QJsonValue(QString(1023, 'x')) << true << QString(1023, 'x');
    QTest::newRow("1024 characters do not") << QJsonValue(QString(1024, 'x')) << false << "";
    QTest::newRow("no such value") << QJsonValue() << false << "";
}

void WindowsTest::getKeyValueReadsTextValues() {
    QFETCH(QJsonValue, stored);
    QFETCH(bool, found);
    QFETCH(QString, value);
    ProgramFolder folder;
    // The extra value keeps the key present in the "no such value" row, so that row tests a
    // missing value, not a missing key.
    registry::setValue(registry::Root::LocalMachine, QStringLiteral("SOFTWARE\\Test"),
                       QStringLiteral("other"), 1);
    if (!stored.isNull())
        registry::setValue(registry::Root::LocalMachine, QStringLiteral("SOFTWARE\\Test"),
                           QStringLiteral("Value"), stored);
    AboutWindow about;
    QString text = QStringLiteral("before");
    // Key and value names ignore letter case, as the registry's do.
    QCOMPARE(about.GetKeyValue(registry::Root::LocalMachine, QStringLiteral("software\\test"),
                               QStringLiteral("VALUE"), text),
             found);
    QCOMPARE(text, value);
    text = QStringLiteral("before");
    // The same key is absent under the current-user root; the call returns false and empties the
    // caller's text.
    QVERIFY(!about.GetKeyValue(registry::Root::CurrentUser, QStringLiteral("SOFTWARE\\Test"),
                               QStringLiteral("Value"), text));
    QCOMPARE(text, QString());
}

void WindowsTest::welcomeStoresTheChoice_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("stored");
    // A tick stores "No" and no tick stores "Yes", whatever was stored before; the third row shows
    // that a stored "No" is overwritten.
    QTest::newRow("ticked") << "Yes" << true << "No";
    QTest::newRow("unticked") << "Yes" << false << "Yes";
    QTest::newRow("unticked, written again") << "No" << false << "Yes";
}

void WindowsTest::welcomeStoresTheChoice() {
    QFETCH(QString, before);
    QFETCH(bool, ticked);
    QFETCH(QString, stored);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    // Sets the row's starting value before the window reads or writes it.
    runSql(folder.databasePath(), QStringLiteral("UPDATE Options SET firstime = '%1'").arg(before));
    // The window finds its database through this global.
    gDatabasePath = folder.databasePath();
    ScriptedServices scripted;
    WelcomeWindow welcome;
    welcome.show();
    QVERIFY(QTest::qWaitForWindowExposed(&welcome));
    QCOMPARE(welcome.windowTitle(), QStringLiteral("Welcome"));
    QCOMPARE(welcome.Label2->text(), QStringLiteral("Welcome to Bloodlinery."));
    QCOMPARE(welcome.Label1->text(),
             QStringLiteral(
                 "You can not hurt Bloodlinery by playing. Try doing the following, hold the mouse cursor "
                 "over each icon, a pop-up box will appear telling you what the icon is used for. Hold the "
                 "mouse cursor over any horse's name and a pop-up box will appear with that horse's "
                 "accomplishments and awards. Click on a horse's name and a window will appear giving you "
                 "several options, Edit/Insert/Delete/Move/Add, review each option. Most of all have Fun! "
                 "Bloodlinery is very intuitive and fun to use, if you have any questions please refer to "
                 "the help section where most, if not all, or your questions will be answered."));
    QVERIFY(!welcome.Check1->isChecked());
    QCOMPARE(welcome.Check1->text(), QStringLiteral("Do not show this window again."));
    QTest::keyClick(&welcome, Qt::Key_Escape); // OK is the only way out
    QVERIFY(welcome.isVisible());

    welcome.Check1->setChecked(ticked);
    // The click hides the window and writes the choice; no message means that the write went
    // through.
    QTest::mouseClick(welcome.cmdOk, Qt::LeftButton);
    QVERIFY(!welcome.isVisible());
    QVERIFY(scripted.messages.isEmpty());
    // The Options table must hold exactly one row, carrying the expected value.
    QCOMPARE(querySql(folder.databasePath(), "SELECT firstime FROM Options"), QStringList{stored});
}

void WindowsTest::welcomeClosesWhenTheChoiceCannotBeStored() {
    ProgramFolder folder;
    folder.makeDatabase({QString()}); // no options record
    gDatabasePath = folder.databasePath();
    ScriptedServices scripted;
    WelcomeWindow welcome;
    welcome.show();
    // Called directly. The failed write yields one message, and the window hides all the same.
    welcome.cmdOk_Click();
    QCOMPARE(scripted.messages.size(), 1);
    // section on carriage return (code 13) keeps the text before the first one, here the error
    // number alone.
    QCOMPARE(scripted.messages[0].text.section(QChar(13), 0, 0), QStringLiteral("3021"));
    QVERIFY(!welcome.isVisible());
}

void WindowsTest::helpFileLinksResolveAndCoverTheProgram() {
    QFile file(helpFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    // Loaded as HTML so that its anchors and links can be read from the character formats.
    document.setHtml(QString::fromUtf8(file.readAll()));
    QSet<QString> anchors, links;
    anchorsAndLinks(document, anchors, links);
    // Every internal link must land on an anchor that exists.
    for (const QString& link : std::as_const(links))
        QVERIFY2(anchors.contains(link), qPrintable("no anchor for the link #" + link));
    // The contents page and a topic for every command and window.
    for (const char* topic :
         {"contents", "chart",  "select",       "addnew",  "chooser", "edit",    "addparent",
          "insert",   "delete", "unknown",      "move",    "undo",    "hypo",    "popups",
          "repeats",  "print",  "printoptions", "progeny", "list",    "preview", "backup",
          "colors",   "sample", "about",        "welcome"}) {
        // Every topic needs an anchor, and every topic but contents, the start page, must also be
        // linked from somewhere.
        QVERIFY2(anchors.contains(QLatin1String(topic)), topic);
        QVERIFY2(links.contains(QLatin1String(topic)) || QLatin1String(topic) == QLatin1String("contents"),
                 topic);
    }
}

void WindowsTest::helpOpensOneWindowAtTheContents() {
    // The real services are used rather than scripted ones, so an actual HelpWindow is made.
    RealServices real;
    real.showHelp(helpFile());
    auto* help = qobject_cast<HelpWindow*>(windows::find(QStringLiteral("frmHelp")));
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Bloodlinery Help"));
    // The browser opens at the contents anchor.
    QCOMPARE(help->browser()->source().fragment(), QStringLiteral("contents"));
    QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Contents")));

    // A second call, with a file that does not exist, must reuse the one help window and show a
    // not-found text in it.
    real.showHelp(QStringLiteral("/nowhere/pedigree.HLP"));
    int helpWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        helpWindows += qobject_cast<HelpWindow*>(w) ? 1 : 0;
    QCOMPARE(helpWindows, 1);
    QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("cannot be found")));
}

void WindowsTest::textsShowWholeInTheirBoxes() {
    AboutWindow about;
    WelcomeWindow welcome;
    for (QWidget* window : {static_cast<QWidget*>(&about), static_cast<QWidget*>(&welcome)}) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // Word-wrapped labels are measured with wrapping at their width; all others are
            // measured on one line.
            const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
            const QRect needed =
                label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000), flags, label->text());
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     qPrintable(window->objectName() + QLatin1Char('.') + label->objectName()));
        }
    }
    QCheckBox* check = welcome.findChild<QCheckBox*>(QStringLiteral("Check1"));
    // The text plus a 24 px allowance beside it must fit within the check box's width.
    QVERIFY(check->fontMetrics().horizontalAdvance(check->text()) + 24 <= check->width());
}

// QTEST_MAIN creates the QApplication and runs every slot in the order they are declared.
QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
