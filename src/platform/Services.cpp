/*
 * Holds one global pointer to the installed services and throws when they are used before
 * setServices is called. The error box and the title helper go through the same object.
 */
#include "platform/Services.h"

#include <QCoreApplication>
#include <stdexcept>

namespace {
Services* current = nullptr;
}

Services& services() {
    if (!current)
        throw std::logic_error("no services installed");
    return *current;
}

void setServices(Services* s) {
    current = s;
}

QString appTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Bloodlinery") : name;
}

void showErrorBox(int number, const QString& description) {
    // The box always uses the OK-only style and the application's title.
    services().msgBox(QString::number(number) + QChar(13) + description, mb::OkOnly, appTitle());
}
