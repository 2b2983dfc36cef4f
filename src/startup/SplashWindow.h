#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// frmSplash: the start-up window. Its load migrates an older database file once and chooses the
// layout; 3000 ms after it shows, its timer shows the main window.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    void Form_Load();
    void Timer1_Timer();

    // Shows the window and returns once it stands drawn on the screen.
    void showPainted();

    QString gPathPed; // the database path during start-up

    QLabel* Image1;
    QTimer* Timer1;
};

// The program's start: the splash window, drawn on the screen before its load begins, then its load.
SplashWindow* startSplash();
