/*
 * Tries font sizes from `size` down to `smallest` until every line fits the field's width and the
 * field holds the number of lines.
 */
#include "reports/FieldText.h"

namespace reports {

FittedText fitText(const QString& text, double size, double smallest, int width, int height, bool wrap,
                   const FontAtSize& fontAt) {
    QString single = text;
    if (!wrap) {
        single.replace(QLatin1String("\r\n"), QLatin1String(" "));
        single.replace(QLatin1Char('\r'), QLatin1Char(' '));
        single.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    // Example: size 10 and smallest 8 try 10, 9.5, 9, 8.5 and 8, and the loop returns at 8, cut if
    // need be; a `size` at or below `smallest` returns on the first pass.
    for (double points = size;; points = qMax(smallest, points - 0.5)) {
        const SizedFont f = fontAt(points);
        const QStringList lines = wrap ? breakLines(text, f.font, f.metrics, width) : QStringList{single};
        const qsizetype room = wrap ? qMax(1, height / qMax(1, f.lineHeight)) : 1;
        bool fits = lines.size() <= room;
        for (qsizetype i = 0; fits && i < lines.size(); ++i)
            fits = f.metrics.horizontalAdvance(lines.at(i)) <= width;
        if (fits || points <= smallest)
            return {points, fits ? lines : cutLines(lines, room, f.metrics, width)};
    }
}

} // namespace reports
