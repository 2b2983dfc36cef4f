#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Message-box answers and styles, as the program's callers use them.
namespace mb {
inline constexpr int OK = 1, Cancel = 2, Yes = 6, No = 7;
inline constexpr int OkOnly = 0, OkCancel = 1, Critical = 16, QuestionOkCancel = 33, Exclamation = 48,
                     ExclamationOkCancel = 49, YesNoDefaultNo = 260, ExclamationYesNoDefaultNo = 308;
} // namespace mb

struct FileDialogRequest {
    QString title;
    QString filter;      // "Pictures (*.bmp *.jpg)|..." style filters, already in Qt's form
    QString defaultName; // save dialog: the proposed file name
    QString folder;      // the starting folder
};

// Every modal interaction of the program goes through one object of this kind: the real one shows Qt
// dialogs, tests install a scripted one that records what was asked and answers as the test chose.
class Services {
public:
    virtual ~Services() = default;

    // Shows text with the buttons, icon and default of the style number; returns 1, 2, 6 or 7.
    virtual int msgBox(const QString& text, int style, const QString& title) = 0;
    // Empty optional when the user cancels.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // Colour number chosen, or empty optional when the dialog was closed without a choice.
    virtual std::optional<long> chooseColor(long initial, const QString& title) = 0;
    // Opens the help file at its contents page.
    virtual void showHelp(const QString& helpFile) = 0;
    // Starts another program; false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

// The services in use; the program installs the real ones at start.
Services& services();
void setServices(Services* services);

// The program's default message-box title.
QString appTitle();

// Shows the message box of a run-time error: its number, a carriage return and its description.
void showErrorBox(int number, const QString& description);
