#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Error numbers that callers test or show.
enum ErrorNumber : int {
    ErrGeneral = 3000,
    ErrNoCurrentRecord = 3021,
    ErrDuplicateKey = 3022,
    ErrFileNotFound = 3024,
    ErrWrongPassword = 3031,
    ErrNotInEdit = 3020,
    ErrReadOnly = 3027,
    ErrDiskFull = 3035,
    ErrCannotOpen = 3051,
    ErrTableNotFound = 3078,
    ErrRecordDeleted = 3167,
    ErrLocked = 3260,
    ErrFieldNotFound = 3265,
    ErrUnrecognizedFormat = 3343,
    ErrObjectClosed = 3420,
    ErrNoIndex = 3019,
};

// A run-time error of the engine: a number and a description the caller shows in its own way.
class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description);
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

} // namespace db
