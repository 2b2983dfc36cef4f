/*
 * Splits text into display lines that fit a width in pixels, and cuts a list of lines down to a
 * number of rows with ellipses. breakLines measures whole lines first and only lays out a
 * paragraph with QTextLayout when it is too wide. cutLines then fits the result into the room
 * available.
 */
#include "platform/TextLines.h"

#include <QTextLayout>

namespace textlines {

QStringList breakLines(const QString& text, const QFont& font, const QFontMetricsF& metrics, int width) {
    // Most values are one line that fits: measured once and taken whole.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        if (text.isEmpty())
            return {};
        if (metrics.horizontalAdvance(text) <= width)
            return {text};
    }
    QString normal = text;
    // CRLF is replaced before lone CRs, so each CRLF pair becomes one break instead of two.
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
        // Words are kept whole where possible; a word wider than the line is broken anywhere.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // Each line gets the full width until the layout runs out of text.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // Spaces at the wrapped ends are dropped so they add no width.
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            out << part;
        }
    }
    // Trailing blank lines are dropped, but blank lines between paragraphs stay.
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

QStringList cutLines(QStringList lines, qsizetype room, const QFontMetricsF& metrics, int width) {
    // At least one line is always kept.
    room = qMax<qsizetype>(1, room);
    const bool cut = lines.size() > room;
    if (cut)
        lines.resize(room);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // When lines were dropped, the last kept line always gets an ellipsis; elidedText then
        // trims it to the width, so "Smith" becomes "Smith…" or shorter. Other lines are elided
        // only when they are too wide.
        if (cut && i == lines.size() - 1)
            lines[i] = metrics.elidedText(lines[i] + QChar(0x2026), Qt::ElideRight, width);
        else if (metrics.horizontalAdvance(lines[i]) > width)
            lines[i] = metrics.elidedText(lines[i], Qt::ElideRight, width);
    }
    return lines;
}

} // namespace textlines
