#include "platform/TypedText.h"

#include <QTextBoundaryFinder>

namespace typed {

namespace {

bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

// A line break or tab as one blank (CR LF included), other control characters left out.
QString singleLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue; // the LF that follows stands for both
        if (isLineBreak(c))
            line += QLatin1Char(' ');
        else if (text.at(i).category() != QChar::Other_Control)
            line += text.at(i);
    }
    return line;
}

} // namespace

int characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString keptText(const QString& before, const QString& after, int limit, int* cursor) {
    // The change: what lies between the part both texts begin with and the part both end with, never
    // splitting a surrogate pair.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    if (head > 0 && after.at(head - 1).isHighSurrogate())
        --head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    if (tail > 0 && after.at(after.size() - tail).isLowSurrogate())
        --tail;
    const QString start = after.left(head);
    const QString end = after.right(tail);
    QString brought = singleLine(after.mid(head, after.size() - head - tail));
    if (limit > 0 && characterCount(start + brought + end) > limit) {
        // The longest beginning of what was brought in that fits, cut between two characters.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, brought);
        qsizetype fits = 0;
        while (finder.toNextBoundary() > 0) {
            const qsizetype at = finder.position();
            if (characterCount(start + brought.left(at) + end) > limit)
                break;
            fits = at;
        }
        brought.truncate(fits);
    }
    if (cursor)
        *cursor = int(head + brought.size());
    return start + brought + end;
}

} // namespace typed
