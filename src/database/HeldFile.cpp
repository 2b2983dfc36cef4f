#include "database/HeldFile.h"
#include "database/DbError.h"
#include "database/NameKey.h"

#include <QFile>
#include <sqlite3.h>

namespace db {

namespace {

// As long as a writer may keep the file for one commit.
constexpr int kBusyTimeoutMs = 5000;

QString messageOf(sqlite3* handle, int rc) {
    return handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
}

int numberOf(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ErrLocked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return ErrUnrecognizedFormat;
    case SQLITE_CANTOPEN:
        return ErrCannotOpen;
    default:
        return ErrGeneral;
    }
}

// The first value of a statement's first row ("" when it has none), or the engine's error.
int queryText(sqlite3* handle, const char* sql, QString& text) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

const QString kCannotRead = QStringLiteral("Cannot read the database file '%1' (%2).");

} // namespace

void HeldFile::Close::operator()(sqlite3* handle) const {
    sqlite3_close(handle); // ends the read transaction too
}

HeldFile::HeldFile(const QString& path) : path_(path) {
    if (!QFile::exists(path))
        throw DbError(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    // Read-write, as every open of the program: a journal left by a writer that died is rolled back
    // when the read begins, instead of failing the read.
    sqlite3* handle = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    handle_.reset(handle);
    if (rc != SQLITE_OK)
        throw DbError(numberOf(rc), kCannotRead.arg(path, messageOf(handle, rc)));
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);

    // The read transaction begins with the first read and lasts until the connection closes.
    QString tables, mode;
    if (sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        queryText(handle, "SELECT count(*) FROM sqlite_master", tables) != SQLITE_OK ||
        queryText(handle, "PRAGMA journal_mode", mode) != SQLITE_OK)
        fail();
    // In write-ahead mode the newest changes live beside the file and move into it while readers read:
    // its bytes alone are no snapshot.
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        throw DbError(ErrGeneral,
                      QStringLiteral("The database file '%1' keeps a write-ahead log; it cannot be copied "
                                     "as it stands.")
                          .arg(path));
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK || !file_ ||
        !file_->pMethods)
        fail();
}

HeldFile::~HeldFile() = default;

qint64 HeldFile::size() const {
    sqlite3_int64 bytes = 0;
    if (const int rc = file_->pMethods->xFileSize(file_, &bytes); rc != SQLITE_OK)
        throw DbError(numberOf(rc), kCannotRead.arg(path_, QString::fromUtf8(sqlite3_errstr(rc))));
    return bytes;
}

void HeldFile::read(char* data, int size, qint64 offset) const {
    if (const int rc = file_->pMethods->xRead(file_, data, size, offset); rc != SQLITE_OK)
        throw DbError(numberOf(rc), kCannotRead.arg(path_, QString::fromUtf8(sqlite3_errstr(rc))));
}

void HeldFile::fail() const {
    const int rc = sqlite3_extended_errcode(handle_.get());
    throw DbError(numberOf(rc), kCannotRead.arg(path_, messageOf(handle_.get(), rc)));
}

QString soundnessProblem(const QString& path) {
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = registerNameKey(handle);
    QString result;
    if (rc == SQLITE_OK)
        rc = queryText(handle, "PRAGMA quick_check(1)", result);
    if (rc != SQLITE_OK)
        result = messageOf(handle, rc);
    sqlite3_close(handle);
    return result == QLatin1String("ok") ? QString() : result;
}

} // namespace db
