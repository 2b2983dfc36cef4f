/*
 * Finds a file in a folder by name, ignoring letter case: backslashes become slashes, leading
 * slashes go, then the folder's files (hidden and system ones too) are searched.
 */
#include "platform/FileLookup.h"

#include <QDir>

namespace files {

QString lookUp(const QString& folder, const QString& name) {
    QString wanted = name;
    wanted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (wanted.startsWith(QLatin1Char('/')))
        wanted.remove(0, 1);
    // Only files are listed, so neither a subfolder nor a name that still holds a slash is ever
    // found.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // An exact match wins over one in another letter case.
    if (entries.contains(wanted))
        return wanted;
    for (const QString& entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

} // namespace files
