#pragma once

#include <QString>

// The database password, a setting that lives outside the database file.
namespace settings {

// BLOODLINERY_PASSWORD sets another than the default of the shipped file.
QString databasePassword();
// ";pwd=" followed by the password.
QString connectString();

} // namespace settings
