#include "chart/ChartBox.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The line edit's own margins around its text, left and right (Qt's QLineEdit keeps 2 pixels).
constexpr int kSideMargin = 2;
// Below this a name could no longer be read even on a fine screen; a text of the lengths the horse
// dialog allows fits well above it.
constexpr qreal kSmallest = 3;

} // namespace

QRect ChartBox::textRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins()).adjusted(kSideMargin, 0, -kSideMargin, 0);
}

bool ChartBox::fitsAsItStands() const {
    const QFontMetricsF metrics(font(), this);
    const QRect room = textRoom();
    return qMax(metrics.horizontalAdvance(text()), metrics.boundingRect(text()).width()) <= room.width() &&
           metrics.height() <= room.height();
}

FittedLines ChartBox::shownText() const {
    if (fitsAsItStands()) {
        FittedLines asItStands;
        asItStands.font = font();
        asItStands.lines = QStringList{text()};
        asItStands.lineSpacing = QFontMetricsF(font(), this).lineSpacing();
        return asItStands;
    }
    const QRect room = textRoom();
    if (fittedFor_ != text() || fittedFont_ != font() || fittedSize_ != room.size()) {
        fitted_ = fitLines(text(), font(), room.size(), kSmallest, this);
        fittedFor_ = text();
        fittedFont_ = font();
        fittedSize_ = room.size();
    }
    return fitted_;
}

void ChartBox::paintEvent(QPaintEvent* event) {
    if (text().isEmpty() || fitsAsItStands()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const FittedLines fitted = shownText();
    const QRect room = textRoom();
    const QFontMetricsF metrics(fitted.font, this);
    // The lines as one block, centred in the box's height as the line edit centres its one line.
    const qreal block = metrics.height() + (fitted.lines.size() - 1) * fitted.lineSpacing;
    qreal top = room.top() + (room.height() - block) / 2;
    painter.setFont(fitted.font);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setClipRect(room);
    // A text written from right to left keeps to the right, as the line edit keeps it.
    const bool fromRight = text().isRightToLeft();
    for (const QString& line : fitted.lines) {
        const qreal left =
            fromRight ? room.left() + room.width() - metrics.horizontalAdvance(line) : room.left();
        painter.drawText(QPointF(left, top + metrics.ascent()), line);
        top += fitted.lineSpacing;
    }
}
