#pragma once

#include <QString>

namespace files {

// Looks a name up in a folder as the folder lists it, ignoring letter case as a Windows folder would:
// returns the name found, in the letter case the folder gives it, or "" when there is none.
QString lookUp(const QString& folder, const QString& name);

} // namespace files
