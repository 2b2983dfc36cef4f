#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// frmFirst: greets a new user with a short guide to the chart; its OK stores whether it comes back
// (the options record's firstime) and is its only way out.
class WelcomeWindow : public QDialog {
    Q_OBJECT
public:
    explicit WelcomeWindow(QWidget* parent = nullptr);

    void cmdOk_Click();

    QLabel* Label2;
    QLabel* Label1;
    QCheckBox* Check1;
    QPushButton* cmdOk;

public slots:
    void reject() override; // Esc does not close it

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Shows the welcome window modally and returns when its OK has closed it (the main window's first
// activation, when the options record's firstime is "Yes").
void showWelcomeWindow(QWidget* parent = nullptr);
