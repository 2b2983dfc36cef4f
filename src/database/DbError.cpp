/*
 * Builds an engine error carrying its number and shown description.
 */
#include "database/DbError.h"

namespace db {

DbError::DbError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

} // namespace db
