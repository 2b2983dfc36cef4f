#pragma once

#include <QString>

// The few settings that live outside the database file.
namespace settings {

// The folder of the program and its files; BLOODLINERY_HOME points it elsewhere.
QString programFolder();
// A path in the program folder, from a name that starts with a separator ("\Bloodlinery.mdb" or "/...").
QString programFile(const QString& name);
// The database password; BLOODLINERY_PASSWORD sets another than the default of the shipped file.
QString databasePassword();
// ";pwd=" followed by the password.
QString connectString();

} // namespace settings
