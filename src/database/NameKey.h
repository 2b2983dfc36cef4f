#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace db {

// The engine's order and equality of names: letter case ignored, a letter with a diacritic sorting with
// its base letter ("Étoile" among the E's, "ß" as "ss") and told apart from it only when the base
// letters tie. Two names are equal when their keys are; names order as their keys do, byte by byte.
QByteArray nameKey(const QString& name);

// Registers the SQL function namekey(text) on a connection: the key above, NULL for NULL. The
// database file's name index is built on it, so every connection that writes names needs it.
int registerNameKey(sqlite3* handle);

} // namespace db
