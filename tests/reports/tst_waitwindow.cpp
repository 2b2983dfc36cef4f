/*
 * Tests the report wait window. reports::showWaitWindow disables the main window and shows a
 * frameless, centred window with text and a playing clip. It then calls the opener installed with
 * reports::setPreviewOpener once the window has been shown. Each test installs an opener lambda
 * that records what it found in an Opened and usually acts like the rendered preview. The test
 * then spins the event loop with QTRY_* until the wait window is gone. Fixture supplies the
 * program folder with the clip and a visible main window, and cleanup resets the opener, the
 * pointer and every top-level window between tests.
 */
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "database/DbError.h"
#include "platform/Animation.h"
#include "platform/Pointer.h"
#include "platform/Windows.h"
#include "reports/PreviewHook.h"
#include "reports/WaitWindow.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMovie>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <memory>

namespace {

// Finds the wait window by its object name; the QTRY_VERIFY(!waitWindow()) checks treat a null
// result as the window having been unloaded.
QWidget* waitWindow() {
    return windows::find(QStringLiteral("frmWait"));
}

// A program folder with the clip, and a stand-in for the main window of the layout.
struct Fixture {
    // Copies the clip into the program folder before any wait window loads, and sets gLayout. The
    // main window is named form1 only for the layout "L"; any other value, such as the empty
    // string of the small-layout row, gives form2.
    explicit Fixture(const QString& layout = QStringLiteral("L")) {
        QFile::copy(QStringLiteral(SOURCE_DATA_DIR "/runtime/Gen.avi"),
                    folder.file(QStringLiteral("Gen.avi")));
        gLayout = layout;
        main.setObjectName(layout == QLatin1String("L") ? QStringLiteral("form1") : QStringLiteral("form2"));
        main.show();
    }
    ProgramFolder folder;
    QWidget main;
};

// What the preview found when it opened.
struct Opened {
    // How many times the opener ran; the tests compare it with 1 to prove the preview opened only
    // once.
    int count = 0;
    // These three fields are captured before previewAsDesigned restores anything, so they show the
    // state the wait window left when the preview started.
    bool mainEnabled = true;
    bool waitShown = false;
    bool hourglass = false;
};

// The preview as it behaves once rendered: it unloads the wait window and, on its Return, enables the
// main window and restores the pointer.
void previewAsDesigned(Opened& opened, QWidget& main) {
    // Records first, then unloads and restores, in that order, so the recorded flags are not
    // disturbed by this function's own changes.
    ++opened.count;
    opened.mainEnabled = main.isEnabled();
    // waitWindow() is tested for null before isVisible is called on it.
    opened.waitShown = waitWindow() && waitWindow()->isVisible();
    opened.hourglass = pointer::isHourglass();
    windows::unload(waitWindow());
    pointer::normal();
    main.setEnabled(true);
}

} // namespace

class WaitWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void showsItsTextAndClipThenOpensThePreviewOnce_data();
    void showsItsTextAndClipThenOpensThePreviewOnce();
    void nothingIsLeftWaiting_data();
    void nothingIsLeftWaiting();
    void clipThatCannotBeOpened_data();
    void clipThatCannotBeOpened();
    void previewAgainFromItsReturn();
    void screenshot();
};

void WaitWindowTest::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("Bloodlinery"));
}

// Clears the opener first, so a lambda that captured the finished test's locals by reference is no
// longer installed. Unloading every top-level window and flushing deferred deletes means the next
// test's windows::find sees none of these windows.
void WaitWindowTest::cleanup() {
    reports::setPreviewOpener({});
    pointer::normal();
    for (QWidget* w : QApplication::topLevelWidgets())
        windows::unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WaitWindowTest::showsItsTextAndClipThenOpensThePreviewOnce_data() {
    QTest::addColumn<QString>("layout");
    // "L" is the large layout and the empty string the small one; Fixture names the main window
    // from this value.
    QTest::newRow("large layout") << "L";
    QTest::newRow("small layout") << "";
}

void WaitWindowTest::showsItsTextAndClipThenOpensThePreviewOnce() {
    QFETCH(QString, layout);
    Fixture f(layout);
    ScriptedServices scripted;
    Opened opened;
    // The lambda captures opened and f by reference, and both live until the end of this function,
    // where the QTRY checks wait for the opener to run.
    reports::setPreviewOpener([&] { previewAsDesigned(opened, f.main); });

    WaitWindow* w = reports::showWaitWindow();
    // The main window is already disabled when showWaitWindow returns, before any event has been
    // processed.
    QVERIFY(!f.main.isEnabled());
    QCOMPARE(w->objectName(), QStringLiteral("frmWait"));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w->size(), QSize(220, 90));
    QCOMPARE(w->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    QCOMPARE(w->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ToolTipBase));
    QCOMPARE(w->txtWait->toPlainText(),
             QStringLiteral("    Please wait while report\n         is being generated.\n"));
    QVERIFY(w->txtWait->font().bold());
    // The text box spans y 8 to 81 (8 + 73) and the clip spans y 48 to 81 (48 + 33). The clip
    // therefore covers the lower part of the text box, and both end at the same line.
    QCOMPARE(w->txtWait->geometry(), QRect(8, 8, 201, 73));
    QCOMPARE(w->Animation1->geometry(), QRect(8, 48, 201, 33));
    QVERIFY(w->Animation1->autoPlay());
    QVERIFY(w->Animation1->isPlaying());
    // The opener has not run yet, because no event has been processed since the window was shown.
    QCOMPARE(opened.count, 0); // not before the window is shown
    w->hide();                 // shown a second time before the preview opens: it still opens once
    w->show();

    // QTRY_COMPARE processes events until the opener has run, or until its timeout passes.
    QTRY_COMPARE(opened.count, 1);
    QVERIFY(!opened.mainEnabled);
    QVERIFY(opened.waitShown);
    QVERIFY(opened.hourglass);
    QTRY_VERIFY(!waitWindow());
    QVERIFY(f.main.isEnabled());
    QVERIFY(!pointer::isHourglass());
    // One more pass of the event loop gives any further queued opening a chance to run before the
    // count is checked again.
    QCoreApplication::processEvents();
    QCOMPARE(opened.count, 1);
    // The whole sequence shows no message box.
    QVERIFY(scripted.messages.isEmpty());
}

void WaitWindowTest::nothingIsLeftWaiting_data() {
    QTest::addColumn<int>("preview"); // 0 none set, 1 opens and leaves all as it was, 2 fails
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no preview") << 0 << QStringList();
    QTest::newRow("preview that leaves everything") << 1 << QStringList();
    // The failing opener's DbError is expected to surface as one message: the number, a carriage
    // return, then the description.
    QTest::newRow("template that fails")
        << 2 << QStringList{QStringLiteral("3024\rFile not found: SixGen.vsr")};
}

// Whether no opener is set, the opener restores nothing, or the opener throws, the wait window
// must end up gone, the main window enabled and the pointer normal.
void WaitWindowTest::nothingIsLeftWaiting() {
    QFETCH(int, preview);
    QFETCH(QStringList, messages);
    Fixture f;
    ScriptedServices scripted;
    int calls = 0;
    if (preview == 1)
        reports::setPreviewOpener([&] { ++calls; });
    if (preview == 2)
        reports::setPreviewOpener([&] {
            ++calls;
            throw db::DbError(3024, QStringLiteral("File not found: SixGen.vsr"));
        });

    reports::showWaitWindow();
    QVERIFY(!f.main.isEnabled());
    QTRY_VERIFY(!waitWindow());
    // With no opener set there is nothing to call; in the other rows it is called exactly once.
    QCOMPARE(calls, preview == 0 ? 0 : 1);
    QVERIFY(f.main.isEnabled());
    QVERIFY(!pointer::isHourglass());
    QStringList shown;
    for (const auto& m : scripted.messages)
        shown << m.text;
    QCOMPARE(shown, messages);
}

void WaitWindowTest::clipThatCannotBeOpened_data() {
    QTest::addColumn<QByteArray>("clip"); // the file Gen.avi; empty: none
    QTest::newRow("missing") << QByteArray();
    // The explicit length of 16 keeps the embedded zero bytes, which a plain string literal would
    // cut off.
    QTest::newRow("unreadable") << QByteArray("RIFF\0\0\0\0AVI LIST", 16);
}

void WaitWindowTest::clipThatCannotBeOpened() {
    QFETCH(QByteArray, clip);
    Fixture f;
    // The clip copied by Fixture is removed first; for the unreadable row the given bytes are then
    // written in its place.
    QFile::remove(f.folder.file(QStringLiteral("Gen.avi")));
    if (!clip.isEmpty()) {
        QFile file(f.folder.file(QStringLiteral("Gen.avi")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(clip);
    }
    ScriptedServices scripted;
    Opened opened;
    reports::setPreviewOpener([&] { previewAsDesigned(opened, f.main); });

    WaitWindow* w = reports::showWaitWindow();
    // Animation1 stays closed, yet the text, the preview and the unloading go ahead without any
    // message box.
    QVERIFY(!w->Animation1->isOpen());
    QCOMPARE(w->txtWait->toPlainText(),
             QStringLiteral("    Please wait while report\n         is being generated.\n"));
    QTRY_COMPARE(opened.count, 1);
    QVERIFY(opened.waitShown);
    QTRY_VERIFY(!waitWindow());
    QVERIFY(f.main.isEnabled());
    QVERIFY(scripted.messages.isEmpty());
}

// The preview's Return opens the print options again, whose Preview shows a new wait window before the
// first preview has returned: the main window must stay disabled for the second report.
void WaitWindowTest::previewAgainFromItsReturn() {
    Fixture f;
    ScriptedServices scripted;
    Opened first;
    Opened second;
    // The first call records, unloads the wait window and re-enables the main window, then shows a
    // new wait window from inside the opener. That new window leads to a second call, which
    // records into second.
    reports::setPreviewOpener([&] {
        if (first.count == 0) {
            previewAsDesigned(first, f.main);
            reports::showWaitWindow();
        } else {
            previewAsDesigned(second, f.main);
        }
    });
    reports::showWaitWindow();
    QTRY_COMPARE(second.count, 1);
    QCOMPARE(first.count, 1);
    // The new wait window disabled the main window again after the first preview had enabled it.
    QVERIFY(!second.mainEnabled);
    QVERIFY(second.waitShown);
    QVERIFY(second.hourglass);
    QTRY_VERIFY(!waitWindow());
    QVERIFY(f.main.isEnabled());
    QVERIFY(!pointer::isHourglass());
}

// The opener pauses the clip, steps it forward 30 frames for a fixed picture, and checks that the
// frame fits inside Animation1. It saves the grabbed window to screenshots/reports/frmWait.png and
// checks that the text fits above the clip. A failing QVERIFY inside the lambda returns only from
// the lambda, so saved stays false and the check at the end fails.
void WaitWindowTest::screenshot() {
    Fixture f;
    ScriptedServices scripted;
    bool saved = false;
    reports::setPreviewOpener([&] {
        auto* w = qobject_cast<WaitWindow*>(waitWindow());
        QVERIFY(w && w->Animation1->isPlaying());
        QMovie* clip = w->Animation1->movie();
        clip->setPaused(true);
        for (int i = 0; i < 30; ++i)
            QVERIFY(clip->jumpToNextFrame());
        // The clip is drawn whole in its place.
        QVERIFY(clip->currentPixmap().width() <= w->Animation1->width());
        QVERIFY(clip->currentPixmap().height() <= w->Animation1->height());
        const QString out = QStringLiteral(PROGRAM_FOLDER "/screenshots/reports");
        QDir().mkpath(out);
        saved = w->grab().save(out + QStringLiteral("/frmWait.png"));
        // Both lines show whole, above the clip.
        const QRect needed = w->txtWait->fontMetrics().boundingRect(
            QRect(0, 0, w->txtWait->width(), 1000), 0,
            QStringLiteral("    Please wait while report\n         is being generated."));
        QVERIFY(needed.width() <= w->txtWait->width());
        QVERIFY(w->txtWait->y() + needed.height() <= w->Animation1->y());
    });
    reports::showWaitWindow();
    QTRY_VERIFY(!waitWindow());
    QVERIFY(saved);
}

QTEST_MAIN(WaitWindowTest)
#include "tst_waitwindow.moc"
