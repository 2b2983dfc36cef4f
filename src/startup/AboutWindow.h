#pragma once

#include "platform/Registry.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// frmAbout: the program's title and version, and a button that starts the system-information program.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    void Form_Load();
    void cmdOk_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();
    // Reads a text value of a registry key; false, with KeyVal empty, when the key or value is not there.
    bool GetKeyValue(registry::Root KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                     QString& KeyVal);

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* Label1;
    QFrame* Line1[2];
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
};

// Shows the About box modally (Help menu, About).
void showAboutBox(QWidget* parent = nullptr);
