#pragma once

#include <QString>

struct sqlite3;

namespace db {

// Creates the table holding the verifier of a new database file's password (the tools that make files
// call it inside their own transaction). Returns "" or the error's text.
QString writeSecurityTable(sqlite3* handle, const QString& password, int iterations);

} // namespace db
