#pragma once

#include <QtGlobal>
#include <array>
#include <optional>

class QWidget;

namespace windowhints {

// The window manager's hints (_MOTIF_WM_HINTS: flags, functions, decorations, input mode, status) of a
// window of fixed size that has a title bar and no control box, or with closeBox the close box alone:
// no minimise, maximise or resize, in what the window may do and in what its frame shows.
std::array<quint32, 5> motifHints(bool closeBox);

// Gives the window those hints each time it is shown, where the windowing system reads them, and keeps
// it in its normal state: a window manager that offers minimise or maximise in spite of them (one that
// minimises a modal window with the window under it) finds the window shown again at once.
void titleBarOnly(QWidget* window);
void titleBarAndCloseBox(QWidget* window);

// The hints the window asks for when it is shown; none for a window not given them above.
std::optional<std::array<quint32, 5>> askedHints(const QWidget* window);

} // namespace windowhints
