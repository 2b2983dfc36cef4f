/*
 * Services for tests. The constructor installs this object as the current services and keeps the
 * ones it replaced, which the destructor puts back, so instances must be destroyed in the reverse
 * order of their creation. Each call records its request in a public list. Message boxes, file
 * dialogs and colour choices return the next queued answer, or a default once the queue is empty.
 */
#include "ScriptedServices.h"

ScriptedServices::ScriptedServices() {
    try {
        // services() may throw when none are installed; in that case null is kept and put back
        // later.
        previous_ = &services();
    } catch (...) {
        previous_ = nullptr;
    }
    setServices(this);
}

ScriptedServices::~ScriptedServices() {
    setServices(previous_);
}

int ScriptedServices::msgBox(const QString& text, int style, const QString& title) {
    const Message message{text, style, title};
    messages << message;
    if (onMessage)
        onMessage(message);
    if (!answers.isEmpty())
        return answers.dequeue();
    // With no queued answer, the low four bits of the style pick the reply, e.g. 0x24 & 0x0F = 4
    // gives 6; unlisted values give 1.
    switch (style & 0x0F) {
    case 2:
        return 3;
    case 3:
    case 4:
        return 6;
    case 5:
        return 4;
    default:
        return 1;
    }
}

std::optional<QString> ScriptedServices::openFileName(const FileDialogRequest& request) {
    fileRequests << request;
    return fileNames.isEmpty() ? std::nullopt : fileNames.dequeue();
}

std::optional<QString> ScriptedServices::saveFileName(const FileDialogRequest& request) {
    fileRequests << request;
    return fileNames.isEmpty() ? std::nullopt : fileNames.dequeue();
}

std::optional<long> ScriptedServices::chooseColor(long initial, const QString& title) {
    colourRequests << initial;
    colourTitles << title;
    return colours.isEmpty() ? std::nullopt : colours.dequeue();
}

void ScriptedServices::showHelp(const QString& helpFile) {
    helpShown << helpFile;
}

bool ScriptedServices::startProgram(const QString& program, const QStringList& arguments) {
    // Records the program and its arguments joined by spaces, e.g. "tool" with {"a", "b"} gives
    // "tool a b".
    programsStarted << (arguments.isEmpty() ? program
                                            : program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
    return programStarts;
}
