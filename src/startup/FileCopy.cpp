#include "startup/FileCopy.h"
#include "database/DbError.h"
#include "database/HeldFile.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace filecopy {

namespace {

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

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
    case kErrDeviceIO:
        text = QStringLiteral("Device I/O error");
        break;
    default:
        text = QStringLiteral("Path/File access error");
        break;
    }
    text += QStringLiteral(": ") + path;
    if (error != 0)
        text += QStringLiteral(" (") + systemText(error) + QLatin1Char(')');
    return text;
}

[[noreturn]] void failDestination(int error, const QString& path) {
    const int number = destinationErrorNumber(error);
    throw CopyError(number, describe(number, error, path));
}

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

// Closes and removes the temporary file on every way out but the successful rename. While it lives it
// holds a lock of its own on the file, which tells a copy in progress from one left by a killed backup;
// the lock outlasts the close of the written descriptor and ends with the process.
class TempFile {
public:
    TempFile(int fd, QByteArray path, int lockFd) : fd_(fd), lockFd_(lockFd), path_(std::move(path)) {}
    ~TempFile() {
        closeFd();
        if (!kept_)
            ::unlink(path_.constData());
        if (lockFd_ >= 0)
            ::close(lockFd_);
    }
    TempFile(TempFile&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), lockFd_(std::exchange(other.lockFd_, -1)), path_(other.path_),
          kept_(std::exchange(other.kept_, true)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const QByteArray& path() const { return path_; }
    // The close result matters: some file systems report a full disk only here.
    int closeFd() {
        if (fd_ < 0)
            return 0;
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }
    void keep() { kept_ = true; }

private:
    int fd_;
    int lockFd_;
    QByteArray path_;
    bool kept_ = false;
};

// The hidden name of a temporary copy beside target: "." + its name + "." + six letters or digits.
bool isTemporaryName(const char* entry, const QByteArray& name) {
    const size_t length = std::strlen(entry);
    if (length != size_t(name.size()) + 8 || entry[0] != '.' ||
        std::strncmp(entry + 1, name.constData(), size_t(name.size())) != 0 || entry[name.size() + 1] != '.')
        return false;
    for (const char* c = entry + name.size() + 2; *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c)))
            return false;
    }
    return true;
}

// Removes the temporary copies in folder that no living backup holds: those of a backup that was killed,
// each as large as the database. A file that cannot be locked belongs to a copy still in progress.
void removeAbandonedCopies(const QByteArray& folder, const QByteArray& name) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, name))
            continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Makes the temporary copy beside target and takes its lock. Another backup's clean-up may remove the
// file in the moment before the lock is taken; then a new one is made.
TempFile makeTemporary(const QByteArray& targetPath, const QString& target) {
    const int slash = targetPath.lastIndexOf('/');
    for (;;) {
        QByteArray path = targetPath.left(slash + 1) + '.' + targetPath.mid(slash + 1) + ".XXXXXX";
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0)
            failDestination(errno, target);
        const int lockFd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        TempFile temp(fd, path, lockFd);
        if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                continue; // a clean-up holds it and is removing it
            return temp;  // a file system without these locks: no clean-up removes it either
        }
        struct stat opened {};
        struct stat named {};
        if (lockFd < 0 || (::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
                           opened.st_ino == named.st_ino && opened.st_dev == named.st_dev))
            return temp;
    }
}

} // namespace

CopyError::CopyError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

ssize_t systemWrite(int fd, const char* data, size_t size) {
    return ::write(fd, data, size);
}

int destinationErrorNumber(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return kErrDiskFull;
    case ENOENT:
    case ENOTDIR:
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
        if (S_ISDIR(targetInfo.st_mode))
            throw CopyError(kErrPathAccess, describe(kErrPathAccess, EISDIR, target));
        if (::access(targetPath.constData(), W_OK) != 0)
            failDestination(errno, target);
    }

    const int slash = targetPath.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? targetPath.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    removeAbandonedCopies(folder, targetPath.mid(slash + 1));
    TempFile temp = makeTemporary(targetPath, target);
    const int out = temp.fd();
    ::fchmod(out, sourceInfo.st_mode & 0777);

    {
        const db::HeldFile held(source);
        const qint64 size = held.size();
        QByteArray buffer(1 << 16, Qt::Uninitialized);
        for (qint64 offset = 0; offset < size;) {
            const int got = int(std::min<qint64>(buffer.size(), size - offset));
            held.read(buffer.data(), got, offset);
            offset += got;
            ssize_t done = 0;
            while (done < got) {
                const ssize_t put = writer(out, buffer.constData() + done, size_t(got - done));
                if (put < 0) {
                    if (errno == EINTR)
                        continue;
                    failDestination(errno, target);
                }
                if (put == 0)
                    failDestination(ENOSPC, target);
                done += put;
            }
        }
    }
    if (::fsync(out) != 0 && errno != EINVAL)
        failDestination(errno, target);
    if (temp.closeFd() != 0)
        failDestination(errno, target);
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
