#pragma once

#include "platform/TextLines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <functional>

// How one field's text is set into its place: broken into lines, and fitted by size where the field
// asks for it.
namespace reports {

using textlines::breakLines;
using textlines::cutLines;

// A font at one size (points) as the layout measures it, with its line height in twips.
struct SizedFont {
    QFont font;
    QFontMetricsF metrics{QFont()};
    int lineHeight = 1;
};
using FontAtSize = std::function<SizedFont(double points)>;

struct FittedText {
    double size = 0; // points
    QStringList lines;
};

// The text set into a field of `width` x `height` twips, starting at `size` points: wrapped (when
// `wrap`) onto the lines the field holds at that size, else on one line. While it does not fit, the
// size steps down half a point at a time, as far as `smallest`; what still does not fit there is cut.
FittedText fitText(const QString& text, double size, double smallest, int width, int height, bool wrap,
                   const FontAtSize& fontAt);

} // namespace reports
