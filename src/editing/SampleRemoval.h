#pragma once

// Removal of the sample horses that come with a new database file.
namespace editing {

// Marks the options record ("Remove" becomes "Yes") and deletes every horse row marked Original "Y",
// in one transaction on the file at gDatabasePath: should either fail, the error (db::DbError) is
// raised and both stay as they were, so that the command is still offered.
void removeSampleHorses();

} // namespace editing
