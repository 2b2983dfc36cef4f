#pragma once

#include "platform/Services.h"

#include <QList>
#include <QQueue>
#include <functional>

// Services for tests: records every interaction and answers from queues the test fills. An empty
// message-box queue answers OK (or the first button); empty dialog queues answer "cancelled".
class ScriptedServices : public Services {
public:
    struct Message {
        QString text;
        int style;
        QString title;
    };

    ScriptedServices();
    ~ScriptedServices() override;

    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<long> chooseColor(long initial, const QString& title) override;
    void showHelp(const QString& helpFile) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;

    QQueue<int> answers;
    QQueue<std::optional<QString>> fileNames;
    QQueue<std::optional<long>> colours;
    bool programStarts = true;

    QList<Message> messages;
    QList<FileDialogRequest> fileRequests;
    QList<long> colourRequests; // the initial colour of each colour dialog
    QStringList colourTitles;
    QStringList helpShown;
    QStringList programsStarted;
    // Runs while a message box "is open", e.g. to check the state the program shows it in.
    std::function<void(const Message&)> onMessage;

private:
    Services* previous_ = nullptr;
};
