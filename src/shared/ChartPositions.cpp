/*
 * Maps an ancestor box to its generation and its child box, and sets the global child index from
 * the selected box.
 */
#include "shared/ChartPositions.h"
#include "shared/Globals.h"

namespace chart {

int generationOf(int box) {
    if (box < 0 || box >= kAncestorBoxes)
        return 0;
    int generation = 2;
    // Box 6 passes the limits 1 and 5 but not 13, so it stays at generation 4.
    while (box > (1 << generation) - 3)
        ++generation;
    return generation;
}

int childOf(int box) {
    if (box < 0 || box >= kAncestorBoxes)
        return -1;
    return box < 2 ? kMainBox : box / 2 - 1;
}

} // namespace chart

void FindIndex() {
    const int child = chart::childOf(gBoxIndex);
    if (child != -1)
        gChildIndex = child;
}
