#pragma once

#include "startup/FileCopy.h"

#include <QWidget>

class Animation;
class QPushButton;

// frmBackup: copies the database file into a folder the user picks. It is the program's only window
// while it is open (the main window unloads itself before showing it) and brings the main window back
// when the backup ends or is abandoned.
class BackupWindow : public QWidget {
    Q_OBJECT
public:
    explicit BackupWindow(QWidget* parent = nullptr);

    void Command1_Click();
    void cmdCancel_Click();

    Animation* Animation1;
    QPushButton* Command1;
    QPushButton* cmdCancel;

    // How the copy writes its bytes; tests put in one that fails.
    filecopy::Writer writer = filecopy::systemWrite;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void closingSteps();
};

// The folder part of a path chosen in the save dialog, with its trailing separator; the file name the
// user chose or typed is not used.
QString backupFolder(const QString& chosenPath);

// Shows the backup window modelessly; the caller has unloaded the main window first.
BackupWindow* showBackupWindow();
