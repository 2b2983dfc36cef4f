#pragma once

#include <QString>
#include <functional>

namespace startup {

// The splash window's load: the start-up database path, the one-time migration of an older
// "Pedigree.mdb" in the program folder, and the layout from the screen width (twips). Errors are
// answered as the start-up answers them: a message box of the error, and the load ends there.
void splashLoad(QString& pathPed, const std::function<double()>& screenWidthTwips);

// Copies the older file's options record and horse records into the file at pathPed and renames the
// older file to "Pedigree.old". The copy is one transaction that is committed only once the older
// file is renamed, so a migration cut short copies nothing and can run again at the next start.
void migrate(const QString& folder, const QString& pathPed);

} // namespace startup
