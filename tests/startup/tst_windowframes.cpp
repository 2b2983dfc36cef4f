/*
 * Checks the frames that five fixed-size windows ask for. makeWindow builds each window from its
 * object name. frames compares the window's Qt flags, its equal minimum and maximum sizes and the
 * Motif hints that windowhints::askedHints reports against a data table.
 * minimisedOrMaximisedComesBack shows a window, asks for a minimised, maximised or full-screen
 * state, and waits until the window drops that state at its old size. sysInfoCaptionWhole measures
 * the About box's System Info caption against the room inside the button. Each test installs a
 * ScriptedServices for its own lifetime, and init clears the shared globals before every row.
 */
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "editing/ActionChooser.h"
#include "editing/HorseDialog.h"
#include "platform/WindowHints.h"
#include "shared/Globals.h"
#include "startup/AboutWindow.h"
#include "startup/BackupWindow.h"
#include "startup/WelcomeWindow.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

using Hints = std::array<quint32, 5>;

// Maps an object name to a new window of that kind. Any name not listed, "frmAbout" among them,
// falls through to an AboutWindow, so a misspelt name in a data table yields an About box, which
// the objectName check in frames then catches.
std::unique_ptr<QWidget> makeWindow(const QString& name) {
    if (name == QLatin1String("AddEdit"))
        return std::make_unique<ActionChooser>();
    if (name == QLatin1String("frmAddNew"))
        return std::make_unique<HorseDialog>();
    if (name == QLatin1String("frmFirst"))
        return std::make_unique<WelcomeWindow>();
    if (name == QLatin1String("frmBackup"))
        return std::make_unique<BackupWindow>();
    return std::make_unique<AboutWindow>();
}

} // namespace

// What the windows of fixed size ask of the window manager: a title bar, the close box only where the
// window has one, never minimise or maximise; and they stay in their normal state.
class WindowFramesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every row, so state one row leaves in the shared globals cannot reach the next.
    void init();
    void frames_data();
    void frames();
    void minimisedOrMaximisedComesBack_data();
    void minimisedOrMaximisedComesBack();
    void sysInfoCaptionWhole();
};

void WindowFramesTest::init() {
    resetGlobals();
}

void WindowFramesTest::frames_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("closeBox");
    // The Motif hints: functions and decorations given; move (and close); border and title (and the
    // window menu that holds close).
    QTest::addColumn<Hints>("hints");
    const Hints titleOnly = {0x3, 0x4, 0xA, 0, 0};
    const Hints withClose = {0x3, 0x24, 0x1A, 0, 0};
    // Only the About box keeps a close box; the other four rows expect the title-only hints.
    QTest::newRow("action chooser") << "AddEdit" << false << titleOnly;
    QTest::newRow("horse dialog") << "frmAddNew" << false << titleOnly;
    QTest::newRow("welcome window") << "frmFirst" << false << titleOnly;
    QTest::newRow("backup window") << "frmBackup" << false << titleOnly;
    QTest::newRow("About box") << "frmAbout" << true << withClose;
}

void WindowFramesTest::frames() {
    QFETCH(QString, window);
    QFETCH(bool, closeBox);
    QFETCH(Hints, hints);
    ScriptedServices scripted;
    const std::unique_ptr<QWidget> w = makeWindow(window);
    // Catches a row whose name makeWindow sent to its AboutWindow fallback, since that window's
    // name would differ from the one asked for.
    QCOMPARE(w->objectName(), window);
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowFullscreenButtonHint));
    // The close box is compared both ways, so a window must have it exactly when its row says so.
    QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), closeBox);
    // Without the customise hint the toolkit gives a window its default buttons.
    if (!closeBox)
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    // Equal minimum and maximum sizes are what hold the window at one size.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    const std::optional<Hints> asked = windowhints::askedHints(w.get());
    // A window with no recorded hints gives an empty optional; the dereference below is reached
    // only once a value exists.
    QVERIFY(asked.has_value());
    QCOMPARE(*asked, hints);
}

void WindowFramesTest::minimisedOrMaximisedComesBack_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("state");
    for (const char* name : {"AddEdit", "frmAddNew", "frmFirst", "frmBackup", "frmAbout"}) {
        QTest::addRow("%s minimised", name) << name << int(Qt::WindowMinimized);
        QTest::addRow("%s maximised", name) << name << int(Qt::WindowMaximized);
    }
    // Full screen is tried with the action chooser alone, as one row beside the ten minimised and
    // maximised rows.
    QTest::newRow("action chooser full screen") << "AddEdit" << int(Qt::WindowFullScreen);
}

void WindowFramesTest::minimisedOrMaximisedComesBack() {
    QFETCH(QString, window);
    QFETCH(int, state);
    ScriptedServices scripted;
    const std::unique_ptr<QWidget> w = makeWindow(window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Read after exposure, so the size is the one the window really shows at.
    const QSize size = w->size();
    w->setWindowState(Qt::WindowState(state));
    // QTRY_COMPARE keeps running the event loop until its timeout while none of the three masked
    // state bits is left. Other state bits, such as being active, are ignored.
    QTRY_COMPARE(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen),
                 Qt::WindowStates());
    QVERIFY(w->isVisible());
    // The window must come back at the size it had before the state change.
    QCOMPARE(w->size(), size);
}

// The System Info button's caption shows whole inside the button's frame.
void WindowFramesTest::sysInfoCaptionWhole() {
    ScriptedServices scripted;
    AboutWindow about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QPushButton* button = about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("&System Info..."));
    QStyleOptionButton option;
    option.initFrom(button);
    // The contents sub-rectangle is the area inside the button's frame and margins, as the current
    // style computes it for these options.
    const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The ampersand is left out of the measured text, since it marks the mnemonic and is drawn as
    // an underline, not as a glyph.
    const qreal caption = QFontMetricsF(button->font()).horizontalAdvance(QStringLiteral("System Info..."));
    // The advance is rounded up, so a caption of 80.2 px needs 81 px of room.
    QVERIFY2(std::ceil(caption) <= inside.width(),
             qPrintable(QStringLiteral("caption %1 px, room %2 px").arg(caption).arg(inside.width())));
    // The caption must not fit only through a shrunken font: the font must stay at 6 points or
    // more.
    QVERIFY(button->font().pointSizeF() >= 6);
}

QTEST_MAIN(WindowFramesTest)
#include "tst_windowframes.moc"
