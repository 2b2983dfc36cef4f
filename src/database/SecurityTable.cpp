/*
 * Creates the Security table on an open handle and inserts one row of salt, iteration count and
 * verifier made by PasswordVerifier::make from the password; returns an empty string on success,
 * otherwise SQLite's error message.
 */
#include "database/SecurityTable.h"
#include "database/PasswordVerifier.h"

#include <sqlite3.h>

namespace db {

QString writeSecurityTable(sqlite3* handle, const QString& password, int iterations) {
    const PasswordVerifier v = PasswordVerifier::make(password, iterations);
    // Fails, and so writes nothing, when the file already has a Security table.
    if (sqlite3_exec(handle, "CREATE TABLE Security (salt BLOB, iterations INTEGER, verifier BLOB)", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "INSERT INTO Security VALUES (?1, ?2, ?3)", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_bind_blob(stmt, 1, v.salt.constData(), int(v.salt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, v.iterations);
    sqlite3_bind_blob(stmt, 3, v.hash.constData(), int(v.hash.size()), SQLITE_TRANSIENT);
    // An INSERT yields no rows, so success is SQLITE_DONE rather than SQLITE_ROW.
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok ? QString() : QString::fromUtf8(sqlite3_errmsg(handle));
}

} // namespace db
