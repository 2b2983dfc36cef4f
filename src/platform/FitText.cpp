/*
 * Fits text in two ways. fitFontToWidget shrinks a widget's own font until the text's bounds fit
 * the widget. fitLines steps a font down to a smallest size, breaks the text into lines the room's
 * height holds, evens out their lengths, and cuts them with an ellipsis when even the smallest
 * size fails.
 */
#include "platform/FitText.h"
#include "platform/TextLines.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QWidget>

void fitFontToWidget(QWidget* widget, const QString& text, int flags, int reserved) {
    const QSize room(widget->width() - reserved, widget->height());
    QFont font = widget->font();
    // The bounds are measured in the room's width with an unlimited height, so wrapping flags
    // break at that width. When no size fits, the last size tried stays; e.g. from 8.25 points
    // that is 6.25.
    for (qreal size = font.pointSizeF(); size > 6; size -= 0.5) {
        font.setPointSizeF(size);
        const QRect needed =
            QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), QSize(room.width(), 100000)), flags, text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
    }
    widget->setFont(font);
}

namespace {

// The width a line's ink and advance take, whichever is the wider.
qreal lineWidth(const QFontMetricsF& metrics, const QString& line) {
    return qMax(metrics.horizontalAdvance(line), metrics.boundingRect(line).width());
}

} // namespace

FittedLines fitLines(const QString& text, const QFont& font, const QSizeF& room, qreal smallest,
                     const QPaintDevice* device) {
    FittedLines fitted;
    fitted.font = font;
    // points never goes below smallest, and the loop ends only by a return: a fit, or the cut at
    // the smallest size; e.g. 9 down to 7.5 tries 9, 8.5, 8 and 7.5.
    for (qreal points = font.pointSizeF();; points = qMax(smallest, points - 0.5)) {
        fitted.font.setPointSizeF(points);
        const QFontMetricsF metrics =
            device ? QFontMetricsF(fitted.font, device) : QFontMetricsF(fitted.font);
        fitted.lineSpacing = metrics.lineSpacing();
        // The lines that stand one under the other in the room's height: the first takes the font's
        // height, each further one a line spacing.
        const int held =
            metrics.height() > room.height()
                ? 0
                : 1 + int((room.height() - metrics.height()) / qMax<qreal>(1, metrics.lineSpacing()));
        // Text narrower than the room stays on one line; otherwise it is broken at the room's
        // width.
        fitted.lines = lineWidth(metrics, text) <= room.width()
                           ? QStringList{text}
                           : textlines::breakLines(text, fitted.font, metrics, int(room.width()));
        // Example: room height 40, font height 15, line spacing 12 gives held = 1 + int(25 / 12) =
        // 3; a font taller than the room holds no line and never fits.
        bool fits = held >= 1 && fitted.lines.size() <= held;
        for (qsizetype i = 0; fits && i < fitted.lines.size(); ++i)
            fits = lineWidth(metrics, fitted.lines.at(i)) <= room.width();
        if (fits) {
            // Lines of about one length: the narrowest width that still takes no more lines.
            if (fitted.lines.size() > 1) {
                // Searches for the narrowest break width, between the room divided by the line
                // count and the whole room, that takes no more lines, to within half a pixel; e.g.
                // two lines in 300 pixels search 150 to 300.
                qreal low = room.width() / qreal(fitted.lines.size()), high = room.width();
                while (high - low > 0.5) {
                    const qreal mid = (low + high) / 2;
                    if (textlines::breakLines(text, fitted.font, metrics, int(mid)).size() <=
                        fitted.lines.size())
                        high = mid;
                    else
                        low = mid;
                }
                const QStringList even = textlines::breakLines(text, fitted.font, metrics, int(high));
                bool evenFits = true;
                for (const QString& line : even)
                    evenFits = evenFits && lineWidth(metrics, line) <= room.width();
                // The even break is used only if each of its lines still fits the room, measured
                // by ink as well as advance.
                if (evenFits)
                    fitted.lines = even;
            }
            return fitted;
        }
        if (points <= smallest) {
            // At the smallest size, at most `held` lines (at least one) are kept, cut to the
            // room's width.
            fitted.lines = textlines::cutLines(fitted.lines, qMax(1, held), metrics, int(room.width()));
            fitted.whole = false;
            return fitted;
        }
    }
}
