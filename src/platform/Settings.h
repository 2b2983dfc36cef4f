#pragma once

#include <QString>

// The settings of the program's own files; the database password is the engine's
// (database/PasswordSetting.h).
namespace settings {

// The folder of the program and its files; BLOODLINERY_HOME points it elsewhere.
QString programFolder();
// A path in the program folder, from a name that starts with a separator ("\Bloodlinery.mdb" or "/...").
QString programFile(const QString& name);

} // namespace settings
