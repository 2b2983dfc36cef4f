/*
 * Wraps QFile so that the errno of the first failed write or flush is kept beside the toolkit's
 * own error, and turns such an errno into a sentence for the user.
 */
#include "reports/CheckedFile.h"

#include <cerrno>

namespace reports {

void CheckedFile::noteFailure() {
    // Only the first failure is kept; with errno at 0 it is recorded as EIO, so failure() is never
    // 0 after one.
    if (!failure_)
        failure_ = errno ? errno : EIO;
}

bool CheckedFile::flushChecked() {
    errno = 0;
    if (!flush())
        noteFailure();
    return !failure_ && error() == QFileDevice::NoError;
}

qint64 CheckedFile::writeData(const char* data, qint64 length) {
    errno = 0;
    const qint64 written = QFile::writeData(data, length);
    if (written != length)
        noteFailure();
    return written;
}

QString writeFailure(int error, const QString& fallback) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("there is no permission to write in that folder.");
    case EFBIG:
        return QStringLiteral("the file would be larger than this system allows.");
    default:
        return fallback + QLatin1Char('.');
    }
}

} // namespace reports
