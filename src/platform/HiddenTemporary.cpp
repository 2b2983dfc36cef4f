#include "platform/HiddenTemporary.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace hiddentemp {

namespace {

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

} // namespace

TemporaryFile::TemporaryFile(int fd, QByteArray path, int lockFd, int error)
    : fd_(fd), lockFd_(lockFd), error_(error), path_(std::move(path)), kept_(fd < 0) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), lockFd_(std::exchange(other.lockFd_, -1)), error_(other.error_),
      path_(other.path_), kept_(std::exchange(other.kept_, true)) {}

TemporaryFile::~TemporaryFile() {
    closeFd();
    if (!kept_)
        ::unlink(path_.constData());
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

int TemporaryFile::closeFd() {
    if (fd_ < 0)
        return 0;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
}

TemporaryFile TemporaryFile::create(const QByteArray& folder, const QByteArray& name) {
    const QByteArray base = (folder.endsWith('/') ? folder : folder + '/') + '.' + name + ".XXXXXX";
    for (;;) {
        QByteArray path = base;
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0)
            return TemporaryFile(-1, QByteArray(), -1, errno);
        const int lockFd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        TemporaryFile temp(fd, path, lockFd, 0);
        if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                continue; // another writer's clean-up holds it and is removing it
            return temp;  // a file system without these locks: no clean-up removes it either
        }
        // The clean-up may have removed the file in the moment before the lock was taken.
        struct stat opened {};
        struct stat named {};
        if (lockFd < 0 || (::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
                           opened.st_ino == named.st_ino && opened.st_dev == named.st_dev))
            return temp;
    }
}

void removeAbandoned(const QByteArray& folder, const QByteArray& name) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, name))
            continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A file that cannot be locked belongs to a write still in progress.
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

int renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that rename: a second name fails as well when the name is taken.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    // Nor with second names (FAT): the name is taken by an empty file first, which only this rename
    // then replaces.
    const int placeholder = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (placeholder < 0)
        return errno;
    ::close(placeholder);
    if (::rename(from.constData(), to.constData()) != 0) {
        const int error = errno;
        ::unlink(to.constData());
        return error;
    }
    return 0;
}

} // namespace hiddentemp
