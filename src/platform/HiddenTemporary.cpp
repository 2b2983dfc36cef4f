#include "platform/HiddenTemporary.h"

#include <algorithm>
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

std::function<void(Step)> stepHook;
bool plainRenameOnly = false;

void step(Step at) {
    if (stepHook)
        stepHook(at);
}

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
        step(Step::Made);
        // Locked on the descriptor that made it, so that the file locked is this one whatever another
        // writer's clean-up did to the name meanwhile. The lock is held by a second descriptor of the
        // same opening, so that it outlasts the close of the written one.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                ::close(fd); // another writer's clean-up holds it and is removing it
                continue;
            }
            // A file system without these locks: no clean-up can lock it to remove it either.
            return TemporaryFile(fd, path, -1, 0);
        }
        // A clean-up that found it still unlocked has removed it.
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        return TemporaryFile(fd, path, ::fcntl(fd, F_DUPFD_CLOEXEC, 0), 0);
    }
}

void setStepHookForTesting(std::function<void(Step)> hook) {
    stepHook = std::move(hook);
}

void setPlainRenameOnlyForTesting(bool plain) {
    plainRenameOnly = plain;
}

void removeAbandoned(const QByteArray& folder, const QList<QByteArray>& names) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::none_of(names.begin(), names.end(),
                         [entry](const QByteArray& name) { return isTemporaryName(entry->d_name, name); }))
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
    if (!plainRenameOnly) {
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
    }
    // Nor with second names (FAT): the name is looked at and taken under a lock on the folder, which
    // every copy of the program takes for this and which ends with its process. Nothing stands under the
    // name before the rename itself, so that a print killed here leaves no empty file there.
    const qsizetype slash = to.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : to.left(slash);
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        // A folder that takes no lock is left to the look alone.
        while (::flock(folderFd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    step(Step::Naming);
    int error = 0;
    struct stat info {};
    if (::lstat(to.constData(), &info) == 0)
        error = EEXIST;
    else if (errno != ENOENT)
        error = errno;
    else if (::rename(from.constData(), to.constData()) != 0)
        error = errno;
    if (folderFd >= 0)
        ::close(folderFd);
    return error;
}

} // namespace hiddentemp
