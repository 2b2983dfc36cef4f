#pragma once

#include <QString>
#include <functional>
#include <stdexcept>
#include <sys/types.h>

// Copying the database file over an earlier copy of the same name without ever putting the earlier one
// at risk: the copy is written beside the target under a hidden temporary name and put in its place only
// when it is complete and sound, so a copy that fails midway (a full disk) leaves the earlier one as it
// was.
namespace filecopy {

// Error numbers, as the backup's error handler tells them apart.
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrDeviceIO = 57;
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrDiskNotReady = 71;
inline constexpr int kErrPathAccess = 75;
inline constexpr int kErrPathNotFound = 76;
// Our own: the destination is the database file itself (the same file under any path or link).
inline constexpr int kErrDestinationIsSource = 5001;

class CopyError : public std::runtime_error {
public:
    CopyError(int number, const QString& description);
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

// Writes bytes to a file descriptor as write(2) does (returns the count written, or -1 with errno).
// Tests put one in that fails, to show a full disk.
using Writer = std::function<ssize_t(int fd, const char* data, size_t size)>;
ssize_t systemWrite(int fd, const char* data, size_t size);

// Copies the database file source to target as it stands at one moment: no other connection, of this
// program or another, can write to it during the copy. The copy replaces a target of that name once it
// is complete and opens as a sound database. Temporary copies that an earlier backup into the same
// folder left behind when it was killed are removed first.
// A target that is the source file itself, under any spelling of its path, through a link or a hard
// link, is refused before anything is written or removed.
// Raises CopyError: the target being the source as kErrDestinationIsSource, a full disk as kErrDiskFull, a
// destination whose medium is absent as kErrDiskNotReady, a destination folder that does not exist as
// kErrPathNotFound, a read-only or forbidden destination as kErrPermissionDenied, a missing source as
// kErrFileNotFound. Raises db::DbError when the
// source cannot be read as a database or the copy is not sound. No partial file is left behind on any error.
void copyDatabase(const QString& source, const QString& target, const Writer& writer = systemWrite);

// The error number that an errno of the destination maps to.
int destinationErrorNumber(int error);

} // namespace filecopy
