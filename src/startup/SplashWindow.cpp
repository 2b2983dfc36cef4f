#include "startup/SplashWindow.h"
#include "platform/Pointer.h"
#include "platform/ScreenInfo.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "platform/Windows.h"
#include "shared/Globals.h"
#include "startup/Migration.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), Image1(new QLabel(this)),
      Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(units::size(9480, 6285));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(units::rect(0, 0, 9525, 6315));
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Image1->setPixmap(QPixmap(settings::programFile(QStringLiteral("\\splash.png"))));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 150 ms early
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &SplashWindow::Timer1_Timer);
}

void SplashWindow::Form_Load() {
    startup::splashLoad(gPathPed, [] { return screen::widthTwips(); });
    Timer1->start();
}

void SplashWindow::Timer1_Timer() {
    pointer::hourglass();
    windows::showMain();
}

void SplashWindow::showPainted() {
    show();
    // The window system maps the window in its own time; what is drawn before that is lost.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::processEvents();
        const QWindow* window = windowHandle();
        if (!window || window->isExposed() || waited.elapsed() > 2000)
            break;
        QThread::msleep(5);
    }
    repaint();
    QCoreApplication::processEvents(); // hands the drawing to the window system
}

SplashWindow* startSplash() {
    auto* splash = new SplashWindow;
    // The load may hold the program for many seconds (a migration, the first start of an earlier
    // build's file), in which nothing would draw the window.
    splash->showPainted();
    splash->Form_Load();
    return splash;
}
