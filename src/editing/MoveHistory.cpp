/*
 * A stack of replaced main-horse names in gMoveHistory, slots 1 to gMoveCount, newest on top; slot
 * 0 stays unused.
 */
#include "editing/MoveHistory.h"
#include "shared/Globals.h"

#include <algorithm>

namespace editing {

void recordMove(const QString& replaced) {
    // When full, the slots from 2 shift down one, overwriting the oldest at slot 1.
    if (gMoveCount >= kMoveHistorySize) {
        std::move(gMoveHistory.begin() + 2, gMoveHistory.end(), gMoveHistory.begin() + 1);
        gMoveCount = kMoveHistorySize - 1;
    }
    gMoveCount = gMoveCount + 1;
    gMoveHistory[size_t(gMoveCount)] = replaced;
}

std::optional<QString> takeNewestMove() {
    if (gMoveCount < 1)
        return std::nullopt;
    const QString newest = gMoveHistory[size_t(gMoveCount)];
    gMoveCount = gMoveCount - 1;
    return newest;
}

} // namespace editing
