#pragma once

#include "chart/PanelRules.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The two layouts of the main window as data: places and sizes in twips, in the container of the chart
// (the borderless chart container in the large layout, the window itself in the small one).
namespace chart {

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// A straight line between two points.
struct TwipsLine {
    int x1;
    int y1;
    int x2;
    int y2;
};

struct WindowLayout {
    bool large;
    QString panelName;  // the information panel
    QString holderName; // the holder of the sample-data button

    std::optional<TwipsRect> chartContainer; // large layout only
    std::optional<TwipsRect> lblPedTitle;    // large layout only

    TwipsRect txtPed;
    std::array<TwipsRect, 3> Text1;
    std::array<TwipsRect, 30> txt;
    TwipsRect lblhypo;
    TwipsRect DBCombo1;
    TwipsRect dbcboSire;
    TwipsRect dbcboDam;
    TwipsRect dbcboInsertSire;
    TwipsRect dbcboInsertDam;
    TwipsRect Image1;
    TwipsRect panel;
    int valueWidth;       // of the panel's value labels
    int toolTipThreshold; // a value this long or longer carries its text as a tool tip
    int toolTipCut;       // and the tip holds at most this many characters
    TwipsRect lblAwards;
    TwipsRect cmdSetFocus;

    TwipsLine Line1, Line3, Line5, Line6, Line7, Line8;
    std::array<TwipsLine, 4> Line4;
    std::optional<TwipsLine> Line2; // the rule under the title, large layout only
    std::array<std::optional<TwipsLine>, 8> Line9;

    PictureArea pictureArea;

    QStringList menuBar;          // menu names after the empty first menu, in order
    QStringList printItems;       // item names of the Print menu, in order
    QStringList bloodlineryItems; // item names of the Bloodlinery menu, in order
};

const WindowLayout& largeLayout();
const WindowLayout& smallLayout();

} // namespace chart
