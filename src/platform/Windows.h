#pragma once

#include <QString>
#include <functional>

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

// How the windows that come before the main window (the splash and the backup window) bring it up
// without depending on it: the program sets the shower once at start; it loads the main window of
// gLayout if need be and shows it. While it is unset, no main window comes up.
using MainWindowShower = std::function<void()>;
void setMainWindowShower(MainWindowShower shower);
void showMain();

} // namespace windows
