#pragma once

#include <QString>

class QWidget;

// Loading, unloading and finding the program's windows, by their design names (object names).
namespace windows {

// The loaded top-level window of that name, or nullptr.
QWidget* find(const QString& name);
// Closes and deletes a window now (unloading it); nothing when it is not loaded.
void unload(QWidget* window);
// Unloads every loaded top-level window but the one given, in the order the toolkit lists them.
void unloadAllBut(QWidget* keep);
// Ends the program once no window is shown any more (checked when control returns to the event loop,
// so that a window shown right after an unload keeps the program running).
void quitWhenNoWindowShown();

} // namespace windows
