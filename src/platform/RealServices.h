#pragma once

#include "platform/Services.h"

// The services of a real run: Qt's dialogs, the help window and program start.
class RealServices : public Services {
public:
    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<long> chooseColor(long initial, const QString& title) override;
    void showHelp(const QString& helpFile) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
};

// The widget that modal boxes belong to: the active window, if any.
class QWidget;
QWidget* dialogParent();

// The path a file dialog starts from: the file name in the folder, joined by one separator; the folder
// alone without a name, the name alone without a folder.
QString dialogStartPath(const QString& folder, const QString& name);
