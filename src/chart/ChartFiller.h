#pragma once

#include "chart/ChartCells.h"

namespace chart {

// Fills the chart of cells.main from the register at gDatabasePath (Populate without the window).
// Cells that the fill does not reach keep their text. The one write: a main horse whose sire or dam
// names a horse without a record has that link set to "Unknown". Never throws and reports nothing; an
// error ends the fill where it happened.
// In the hypothetical chart the parents of a name without a record stay empty, elsewhere they are
// "Unknown".
void fillChart(ChartCells& cells, bool hypothetical);

} // namespace chart
