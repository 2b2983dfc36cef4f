#include "reports/FieldText.h"

#include <QTextLayout>

namespace reports {

QStringList breakLines(const QString& text, const QFont& font, const QFontMetricsF& metrics, int width) {
    // Most values are one line that fits: measured once and taken whole.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        if (text.isEmpty())
            return {};
        if (metrics.horizontalAdvance(text) <= width)
            return {text};
    }
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList out;
    for (const QString& paragraph : normal.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty() || metrics.horizontalAdvance(paragraph) <= width) {
            out << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            out << part;
        }
    }
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

QStringList cutLines(QStringList lines, qsizetype room, const QFontMetricsF& metrics, int width) {
    room = qMax<qsizetype>(1, room);
    const bool cut = lines.size() > room;
    if (cut)
        lines.resize(room);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (cut && i == lines.size() - 1)
            lines[i] = metrics.elidedText(lines[i] + QChar(0x2026), Qt::ElideRight, width);
        else if (metrics.horizontalAdvance(lines[i]) > width)
            lines[i] = metrics.elidedText(lines[i], Qt::ElideRight, width);
    }
    return lines;
}

FittedText fitText(const QString& text, double size, double smallest, int width, int height, bool wrap,
                   const FontAtSize& fontAt) {
    QString single = text;
    if (!wrap) {
        single.replace(QLatin1String("\r\n"), QLatin1String(" "));
        single.replace(QLatin1Char('\r'), QLatin1Char(' '));
        single.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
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
