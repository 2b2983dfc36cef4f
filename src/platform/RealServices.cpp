/*
 * Carries out the services by calling Qt's file and colour dialogs, the message box, the help
 * window and detached processes. Every dialog is parented to the active window, and a cancelled
 * dialog yields an empty optional.
 */
#include "platform/RealServices.h"
#include "platform/Colors.h"
#include "platform/HelpWindow.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QProcess>

// This is null when no window of the application is active.
QWidget* dialogParent() {
    return QApplication::activeWindow();
}

int RealServices::msgBox(const QString& text, int style, const QString& title) {
    return showMessageBox(dialogParent(), text, style, title);
}

std::optional<QString> RealServices::openFileName(const FileDialogRequest& request) {
    const QString name =
        QFileDialog::getOpenFileName(dialogParent(), request.title, request.folder, request.filter);
    // The file dialog returns an empty name on cancel, and that becomes an empty optional.
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

// For example, "/home/me" and "a.jpg" give "/home/me/a.jpg", "/" and "a.jpg" give "/a.jpg", and an
// empty folder gives "a.jpg".
QString dialogStartPath(const QString& folder, const QString& name) {
    if (folder.isEmpty() || name.isEmpty())
        return folder.isEmpty() ? name : folder;
    // A doubled separator at the start reads as a network host ("//name"), whose name the dialog
    // lower-cases.
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

std::optional<QString> RealServices::saveFileName(const FileDialogRequest& request) {
    const QString start = dialogStartPath(request.folder, request.defaultName);
    // The program asks its own question before it writes over a file; the dialog asks none.
    const QString name = QFileDialog::getSaveFileName(dialogParent(), request.title, start, request.filter,
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<long> RealServices::chooseColor(long initial, const QString& title) {
    // The colour number is converted to a QColor for the dialog and back again; an invalid result
    // means the dialog was closed without a choice.
    const QColor chosen = QColorDialog::getColor(colors::toQColor(initial), dialogParent(), title);
    if (!chosen.isValid())
        return std::nullopt;
    return colors::fromQColor(chosen);
}

void RealServices::showHelp(const QString& helpFile) {
    showHelpWindow(helpFile);
}

bool RealServices::startProgram(const QString& program, const QStringList& arguments) {
    // Starts the program without waiting on it; the result only says whether it was started.
    return QProcess::startDetached(program, arguments);
}
