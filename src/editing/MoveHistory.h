#pragma once

#include <QString>
#include <optional>

// The history of Move to front (gMoveHistory, gMoveCount): the main horses that moves replaced, the
// newest on top.
namespace editing {

// Notes the main horse that a move replaces. With every slot taken the oldest entry gives way, so that
// the newest 50 moves can always be undone and the count never passes the slots.
void recordMove(const QString& replaced);

// The newest entry, taken off the history; nothing when the history is empty.
std::optional<QString> takeNewestMove();

} // namespace editing
