#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>

namespace chart {

// The texts of the chart's cells, apart from the window, numbered as the window's controls are.
struct ChartCells {
    QString main; // txtPed
    // What the sire and dam pickers show: the parents of a main horse that has no record.
    QString sirePicker;
    QString damPicker;

    std::array<QString, 30> txt;   // generations 2 to 5 in heap order
    std::array<QString, 3> Text1;  // registration numbers of box 0, box 1 and the main horse
    std::array<QString, 15> Text2; // accomplishments: 0 the main horse, k+1 box k
    std::array<QString, 15> Text3; // registration numbers: k+1 box k; element 0 is never used
    std::array<QString, 32> Text4; // generation 6
    std::array<QString, 64> Text5; // generation 7

    // The main horse's record as the fill read it (every field, by lower-case name), so that the panel
    // and picture shown right after need no lookup of their own; empty when the main box names no horse.
    QHash<QString, QVariant> mainRecord;
    // The engine's write count when the main horse was sought; -1 when the fill did not get so far.
    qint64 mainRecordVersion = -1;
};

} // namespace chart
