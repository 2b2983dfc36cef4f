#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

// A file written beside its final name under a hidden temporary one ("." + the name + "." + six letters
// or digits) and moved into place only when whole, so that a write cut short (a kill, a full disk) never
// leaves a broken file under the final name. While its writer lives the temporary file holds a lock of
// its own, which tells a write in progress, of this process or another, from one left by a writer that
// was killed; the lock ends with the process.
namespace hiddentemp {

class TemporaryFile {
public:
    // Makes the hidden temporary file for `name` in `folder` (both as the file system spells them) and
    // takes its lock. On failure fd() is -1 and error() the errno.
    static TemporaryFile create(const QByteArray& folder, const QByteArray& name);

    // Closes and removes the file, unless it was kept.
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    TemporaryFile& operator=(TemporaryFile&&) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }
    const QByteArray& path() const { return path_; }
    // Closes the written descriptor; the result matters, some file systems report a full disk only
    // here. The lock stays until the object goes.
    int closeFd();
    // The file has been moved into place: it is no longer removed.
    void keep() { kept_ = true; }

private:
    TemporaryFile(int fd, QByteArray path, int lockFd, int error);

    int fd_;
    int lockFd_;
    int error_;
    QByteArray path_;
    bool kept_ = false;
};

// Removes the temporary files for any of `names` in `folder` that no living writer holds.
void removeAbandoned(const QByteArray& folder, const QList<QByteArray>& names);
inline void removeAbandoned(const QByteArray& folder, const QByteArray& name) {
    removeAbandoned(folder, QList<QByteArray>{name});
}

// Gives the file at `from` the name `to` only when no file has that name: 0 when done, else the errno
// (EEXIST when the name is taken). Decided by the file system at the moment of the rename where it can
// (the no-replace rename, or a second name), so that a file another program has just made under that
// name is never replaced; elsewhere (FAT) the copies of this program take turns at the folder, and a
// rename cut short leaves nothing under the name.
int renameNoReplace(const QByteArray& from, const QByteArray& to);

// The moments at which a test can pause a writer or stop it.
enum class Step {
    Made,   // the temporary file has been made, before its lock
    Naming, // on a file system without the no-replace rename or second names, the name found free
};
void setStepHookForTesting(std::function<void(Step)> hook);
// Renames as on a file system without the no-replace rename or second names.
void setPlainRenameOnlyForTesting(bool plain);

} // namespace hiddentemp
