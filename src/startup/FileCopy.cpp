#include "startup/FileCopy.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Closes and removes the temporary file on every way out but the successful rename.
class TempFile {
public:
    TempFile(int fd, QByteArray path) : fd_(fd), path_(std::move(path)) {}
    ~TempFile() {
        closeFd();
        if (!kept_)
            ::unlink(path_.constData());
    }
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
    QByteArray path_;
    bool kept_ = false;
};

class SourceFile {
public:
    explicit SourceFile(int fd) : fd_(fd) {}
    ~SourceFile() { ::close(fd_); }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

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

void copyReplacing(const QString& source, const QString& target, const Writer& writer) {
    const QByteArray sourcePath = QFile::encodeName(source);
    const QByteArray targetPath = QFile::encodeName(target);

    const int in = ::open(sourcePath.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        failSource(errno, source);
    SourceFile sourceFile(in);
    struct stat sourceInfo {};
    if (::fstat(in, &sourceInfo) != 0)
        failSource(errno, source);

    // An earlier copy that could not be overwritten must not be replaced behind the user's back.
    struct stat targetInfo {};
    if (::stat(targetPath.constData(), &targetInfo) == 0) {
        if (S_ISDIR(targetInfo.st_mode))
            throw CopyError(kErrPathAccess, describe(kErrPathAccess, EISDIR, target));
        if (::access(targetPath.constData(), W_OK) != 0)
            failDestination(errno, target);
    }

    const int slash = targetPath.lastIndexOf('/');
    QByteArray tempPath = targetPath.left(slash + 1) + '.' + targetPath.mid(slash + 1) + ".XXXXXX";
    const int out = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (out < 0)
        failDestination(errno, target);
    TempFile temp(out, tempPath);
    ::fchmod(out, sourceInfo.st_mode & 0777);

    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), size_t(buffer.size()));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failSource(errno, source);
        }
        if (got == 0)
            break;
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
    if (::fsync(out) != 0 && errno != EINVAL)
        failDestination(errno, target);
    if (temp.closeFd() != 0)
        failDestination(errno, target);
    if (::rename(tempPath.constData(), targetPath.constData()) != 0)
        failDestination(errno, target);
    temp.keep();

    // Make the new name itself durable; a folder that cannot be synced is no error of the copy.
    const QByteArray folder = slash > 0 ? targetPath.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace filecopy
