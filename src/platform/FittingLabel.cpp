/*
 * Draws a one-line label at the largest size, stepping half a point down from its own font, whose
 * text fits the width that its container leaves visible. When that size is the label's own font,
 * the label paints as usual; otherwise it draws its frame and text itself in the smaller font,
 * leaving font() unchanged.
 */
#include "platform/FittingLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

constexpr qreal kSmallest = 4;

int textWidth(const QFont& font, const QString& text, const QPaintDevice* device) {
    const QFontMetrics metrics(font, device);
    return qMax(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
}

} // namespace

// The contents less the margin, clipped to the parent's rectangle in the label's coordinates.
// Centred text gets twice the smaller distance from the centre to a visible edge; e.g. contents 0
// to 99 (centre2 99) shown from 20 gives min(59, 99) = 59.
int FittingLabel::room() const {
    const QRect contents = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QRect shown = contents;
    if (const QWidget* container = parentWidget())
        shown = contents.intersected(container->rect().translated(-pos()));
    if (shown.isEmpty())
        return 0;
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter) {
        // Centred on the whole label: the text has as much room on either side as the nearer edge leaves.
        const int centre2 = contents.left() + contents.right();
        return qMin(centre2 - 2 * shown.left(), 2 * shown.right() - centre2);
    }
    return shown.width();
}

QFont FittingLabel::shownFont() const {
    QFont font = this->font();
    const int width = room();
    // When no size down to 4 points fits, the last size tried is returned; e.g. from 8.25 that is
    // 4.25.
    for (qreal size = font.pointSizeF(); size >= kSmallest; size -= 0.5) {
        font.setPointSizeF(size);
        if (textWidth(font, text(), this) <= width)
            return font;
    }
    return font;
}

void FittingLabel::paintEvent(QPaintEvent* event) {
    const QFont shown = shownFont();
    if (shown == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shown);
    const QRect contents = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, contents, int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), text(), foregroundRole());
}
