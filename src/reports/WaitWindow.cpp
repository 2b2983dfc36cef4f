#include "reports/WaitWindow.h"
#include "database/DbError.h"
#include "platform/Animation.h"
#include "platform/DesignFonts.h"
#include "platform/FitText.h"
#include "platform/Pointer.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "platform/Windows.h"
#include "reports/PreviewHook.h"
#include "shared/Globals.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

const QString kName = QStringLiteral("frmWait");

QWidget* mainWindowInUse() {
    return windows::find(gLayout == QLatin1String("L") ? QStringLiteral("form1") : QStringLiteral("form2"));
}

// The clip drawn whole inside the control, however large its frames are.
void fitClip(Animation* animation) {
    QMovie* movie = animation->movie();
    if (!movie)
        return;
    const QSize frame = movie->frameRect().size();
    if (frame.isEmpty())
        return;
    if (frame.width() > animation->width() || frame.height() > animation->height())
        movie->setScaledSize(frame.scaled(animation->size(), Qt::KeepAspectRatio));
}

} // namespace

WaitWindow::WaitWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), txtWait(new QPlainTextEdit(this)),
      Animation1(new Animation(this)) {
    setObjectName(kName);
    setFixedSize(units::size(3300, 1350));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::ToolTipBase));
    background.setColor(QPalette::Base, background.color(QPalette::ToolTipBase));
    setPalette(background);
    setAutoFillBackground(true);

    txtWait->setObjectName(QStringLiteral("txtWait"));
    txtWait->setFrameShape(QFrame::NoFrame);
    txtWait->setFont(fonts::msSansSerif(9.75, true));
    txtWait->setReadOnly(true);
    txtWait->setFocusPolicy(Qt::NoFocus);
    txtWait->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtWait->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtWait->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtWait->document()->setDocumentMargin(0);
    txtWait->setPlainText(QStringLiteral("    Please wait while report\n         is being generated.\n"));
    txtWait->setGeometry(units::rect(120, 120, 3015, 1095));
    fitFontToWidget(txtWait, txtWait->toPlainText());

    // Over the lower part of the text box, below its two lines.
    Animation1->setObjectName(QStringLiteral("Animation1"));
    Animation1->setGeometry(units::rect(120, 720, 3015, 495));
    Animation1->raise();

    Form_Load();
}

void WaitWindow::Form_Load() {
    if (QWidget* main = mainWindowInUse())
        main->setEnabled(false);
    Animation1->setAutoPlay(true);
    try {
        Animation1->open(settings::programFolder() + QStringLiteral("/Gen.avi"));
        fitClip(Animation1);
    } catch (const AnimationError&) {
        // The clip is only decoration: the text stands alone and the report follows all the same.
    }
}

void WaitWindow::Animation1_GotFocus() {
    QPointer<WaitWindow> self(this); // the preview unloads this window while it loads
    pointer::hourglass();
    QCoreApplication::processEvents();
    try {
        if (const reports::PreviewOpener& open = reports::previewOpener())
            open();
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
    } catch (const std::exception& e) {
        services().msgBox(QString::fromLocal8Bit(e.what()), mb::Critical, appTitle());
    }
    QCoreApplication::processEvents();

    // Whatever became of the preview, nothing is left waiting: the wait window goes and the main window
    // takes input again, unless a new wait window (a Preview from the options that the preview's
    // Return opened) has taken over.
    if (self && !self->objectName().isEmpty()) // not yet unloaded by the preview
        windows::unload(self);
    if (!windows::find(kName)) {
        if (QWidget* main = mainWindowInUse())
            main->setEnabled(true);
        pointer::normal();
    }
}

void WaitWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (previewStarted_)
        return;
    previewStarted_ = true;
    // Once the show has been handled and the window can paint.
    QTimer::singleShot(0, this, &WaitWindow::Animation1_GotFocus);
}

// No border and no control box: the window system's close does nothing.
void WaitWindow::closeEvent(QCloseEvent* event) {
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

namespace reports {

WaitWindow* showWaitWindow() {
    auto* window = new WaitWindow;
    window->show();
    return window;
}

} // namespace reports
