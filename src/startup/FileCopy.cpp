/*
 * Maps errno values from either side of a copy to the program's error numbers and texts, and
 * performs the database copy itself. copyDatabase checks the source and any existing target,
 * writes the held source in chunks through the injected writer into a temporary beside the target,
 * syncs and closes it, checks its soundness and only then renames it over the target. Each failure
 * leaves by a thrown CopyError or db::DbError, never by a return value.
 */
#include "startup/FileCopy.h"
#include "database/DbError.h"
#include "database/HeldFile.h"
#include "platform/HiddenTemporary.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filecopy {

namespace {

// strerror gives the platform's text for the errno, read in the local 8-bit encoding.
QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Builds the shown text from the error number, the path and, when known, the system's own text,
// for example "Disk full: /media/stick/Bloodlinery.mdb (…)".
QString describe(int number, int error, const QString& path) {
    QString text;
    switch (number) {
    case kErrFileNotFound:
        text = QStringLiteral("File not found");
        break;
    case kErrDiskFull:
        text = QStringLiteral("Disk full");
        break;
    case kErrPermissionDenied:
        text = QStringLiteral("Permission denied");
        break;
    case kErrDiskNotReady:
        text = QStringLiteral("Disk not ready");
        break;
    case kErrPathNotFound:
        text = QStringLiteral("Path not found");
        break;
    case kErrDeviceIO:
        text = QStringLiteral("Device I/O error");
        break;
    default:
        text = QStringLiteral("Path/File access error");
        break;
    }
    text += QStringLiteral(": ") + path;
    // An error of 0 adds no parenthesis, so callers without an errno pass 0.
    if (error != 0)
        text += QStringLiteral(" (") + systemText(error) + QLatin1Char(')');
    return text;
}

// Marked noreturn so that callers can use it as the last step of a failing branch.
[[noreturn]] void failDestination(int error, const QString& path) {
    const int number = destinationErrorNumber(error);
    throw CopyError(number, describe(number, error, path));
}

// Source failures use a smaller mapping than the destination: a missing source or one of its
// folders becomes 53, anything not listed becomes 75.
[[noreturn]] void failSource(int error, const QString& path) {
    int number = kErrPathAccess;
    if (error == ENOENT || error == ENOTDIR)
        number = kErrFileNotFound;
    else if (error == EACCES || error == EPERM)
        number = kErrPermissionDenied;
    else if (error == EIO)
        number = kErrDeviceIO;
    throw CopyError(number, describe(number, error, path));
}

} // namespace

CopyError::CopyError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

// The default writer, a thin wrapper so that tests can swap in one that fails.
ssize_t systemWrite(int fd, const char* data, size_t size) {
    return ::write(fd, data, size);
}

// Quota exhaustion (EDQUOT) counts as a full disk, so the user gets the same advice for both.
int destinationErrorNumber(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return kErrDiskFull;
    case ENOENT:
    case ENOTDIR:
        // A folder that does not exist stays missing however often the copy is tried again.
        return kErrPathNotFound;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
        return kErrDiskNotReady;
    case EACCES:
    case EPERM:
    case EROFS:
        return kErrPermissionDenied;
    case EIO:
        return kErrDeviceIO;
    default:
        return kErrPathAccess;
    }
}

void copyDatabase(const QString& source, const QString& target, const Writer& writer) {
    const QByteArray sourcePath = QFile::encodeName(source);
    const QByteArray targetPath = QFile::encodeName(target);

    struct stat sourceInfo {};
    if (::stat(sourcePath.constData(), &sourceInfo) != 0)
        failSource(errno, source);

    // An earlier copy that could not be overwritten must not be replaced behind the user's back.
    struct stat targetInfo {};
    if (::stat(targetPath.constData(), &targetInfo) == 0) {
        // Renaming a copy over the database itself would cut off every connection that has it open:
        // what they write after that goes to a file that no longer has a name.
        if (targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino)
            throw CopyError(kErrDestinationIsSource,
                            QStringLiteral("The destination %1 is the register itself; nothing was copied. "
                                           "Please choose another folder for the backup.")
                                .arg(target));
        // A folder standing at the target name is refused as 75 with the system text for EISDIR.
        if (S_ISDIR(targetInfo.st_mode))
            throw CopyError(kErrPathAccess, describe(kErrPathAccess, EISDIR, target));
        // An existing target that cannot be written is refused here, before any temporary is made;
        // EACCES, for example, becomes 70.
        if (::access(targetPath.constData(), W_OK) != 0)
            failDestination(errno, target);
    }

    const int slash = targetPath.lastIndexOf('/');
    // "/media/stick/copy.mdb" gives folder "/media/stick"; "/copy.mdb" (slash at 0) gives "/";
    // "copy.mdb" (slash -1) gives "." and mid(0) yields the whole name.
    const QByteArray folder = slash > 0 ? targetPath.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    hiddentemp::removeAbandoned(folder, targetPath.mid(slash + 1));
    hiddentemp::TemporaryFile temp = hiddentemp::TemporaryFile::create(folder, targetPath.mid(slash + 1));
    const int out = temp.fd();
    if (out < 0)
        failDestination(temp.error(), target);
    ::fchmod(out, sourceInfo.st_mode & 0777);

    {
        // The scope bounds the hold on the source: it ends before the sync, check and rename that
        // follow.
        const db::HeldFile held(source);
        const qint64 size = held.size();
        QByteArray buffer(1 << 16, Qt::Uninitialized);
        for (qint64 offset = 0; offset < size;) {
            // Chunks are at most 65536 bytes: a 100000-byte file is read as 65536, then 34464.
            const int got = int(std::min<qint64>(buffer.size(), size - offset));
            held.read(buffer.data(), got, offset);
            offset += got;
            ssize_t done = 0;
            // Inner loop handles short writes; an interrupted write (EINTR) is retried with the
            // same remainder.
            while (done < got) {
                const ssize_t put = writer(out, buffer.constData() + done, size_t(got - done));
                if (put < 0) {
                    if (errno == EINTR)
                        continue;
                    failDestination(errno, target);
                }
                // A writer that accepts no bytes is treated as a full disk, reported as 61.
                if (put == 0)
                    failDestination(ENOSPC, target);
                done += put;
            }
        }
    }
    // EINVAL means the file cannot be synced at all, which is not counted as a failed copy.
    if (::fsync(out) != 0 && errno != EINVAL)
        failDestination(errno, target);
    if (temp.closeFd() != 0)
        failDestination(errno, target);
    // The check runs on the temporary, so a copy that fails it never replaces the target.
    if (const QString problem = db::soundnessProblem(QFile::decodeName(temp.path())); !problem.isEmpty())
        throw db::DbError(
            db::ErrUnrecognizedFormat,
            QStringLiteral("The copy of %1 did not pass the database check (%2); %3 was left as "
                           "it was.")
                .arg(source, problem, target));
    if (::rename(temp.path().constData(), targetPath.constData()) != 0)
        failDestination(errno, target);
    temp.keep();

    // Make the new name itself durable; a folder that cannot be synced is no error of the copy.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace filecopy
