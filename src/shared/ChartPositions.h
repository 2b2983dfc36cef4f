#pragma once

// Numbering of the chart's cells: the main box is index 100, the ancestor boxes 0 to 29 in heap order
// (boxes 2k+2 and 2k+3 are the sire and dam of box k; boxes 0 and 1 those of the main horse).
namespace chart {

inline constexpr int kMainBox = 100;
inline constexpr int kAncestorBoxes = 30;
inline constexpr int kGeneration6 = 32; // Text4
inline constexpr int kGeneration7 = 64; // Text5

// Generation of an ancestor box: 2 for boxes 0 and 1 up to 5 for boxes 14 to 29; 0 outside 0 to 29.
int generationOf(int box);

// The child box of an ancestor box: 100 for boxes 0 and 1, k \ 2 - 1 otherwise; -1 outside 0 to 29.
int childOf(int box);

} // namespace chart

// Reads gBoxIndex and writes gChildIndex; leaves gChildIndex as it was for an index outside 0 to 29.
void FindIndex();
