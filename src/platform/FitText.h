#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QWidget;

// The design's fonts are replaced here by wider ones; this shrinks a widget's font, half a point at a
// time down to 6 points, until its text fits the widget's size (less `reserved` pixels of width, for
// a check box's indicator). `flags` are Qt::TextFlag values, e.g. Qt::TextWordWrap for a wrapped label.
void fitFontToWidget(QWidget* widget, const QString& text, int flags = 0, int reserved = 0);

// A text set into a room of lines: the font it is drawn with and its lines, top to bottom.
struct FittedLines {
    QFont font;
    QStringList lines;
    qreal lineSpacing = 0; // pixels from one line's top to the next one's
    bool whole = true;     // false only when even the smallest size could not hold it (then cut)
};

// A one-line text set into `room` (pixels of `device`), starting at `font`'s size: on one line where it
// fits, else broken between words (inside a word that is wider than the room) onto as many lines as the
// room holds at that size, lines of about one length. While it does not fit, the size steps down half a point
// at a time, as far as `smallest`; what still does not fit there is cut with an ellipsis.
FittedLines fitLines(const QString& text, const QFont& font, const QSizeF& room, qreal smallest,
                     const QPaintDevice* device = nullptr);
