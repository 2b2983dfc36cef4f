#pragma once

#include <QString>
#include <functional>

namespace startup {

// The splash window's load: the start-up database path, the one-time migration of an older
// "Pedigree.mdb" in the program folder, and the layout from the screen width (twips). Errors are
// answered as the start-up answers them: a message box of the error, and the load ends there.
void splashLoad(QString& pathPed, const std::function<double()>& screenWidthTwips);

// Gives a file made by an earlier build the indexes of a file of this build, under the same names and
// on the same keys: its name index on the name itself is made anew on the name key, and those on the
// name keys of the links and on breed and owner are added. Quiet: a file that cannot be opened or
// written now keeps working without them.
void addIndexes(const QString& path);

// Copies the older file's options record and horse records into the file at pathPed and renames the
// older file to "Pedigree.old". The copy is one transaction, committed with a mark of the older file
// before the rename: a migration cut short at any point is either made again whole at the next start
// or, when its copy was committed, only finished there. Names the register holds already are not
// copied twice (a sample horse gives way to the user's; the user's own horse stays, and the user is
// told which names were left out).
void migrate(const QString& folder, const QString& pathPed);

} // namespace startup
