/*
 * Finds the program folder, which the environment can override, and builds paths in it. Backslash
 * and slash names give the same path.
 */
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>

namespace settings {

QString programFolder() {
    const QString home = qEnvironmentVariable("BLOODLINERY_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QCoreApplication::applicationDirPath();
}

QString programFile(const QString& name) {
    QString relative = name;
    // "\registry.json" becomes "registry.json" and then "<folder>/registry.json"; leading
    // separators are stripped so that no doubled separator appears.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return programFolder() + QLatin1Char('/') + relative;
}

} // namespace settings
