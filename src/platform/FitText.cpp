#include "platform/FitText.h"

#include <QFontMetrics>
#include <QWidget>

void fitFontToWidget(QWidget* widget, const QString& text, int flags, int reserved) {
    const QSize room(widget->width() - reserved, widget->height());
    QFont font = widget->font();
    for (qreal size = font.pointSizeF(); size > 6; size -= 0.5) {
        font.setPointSizeF(size);
        const QRect needed =
            QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), QSize(room.width(), 100000)), flags, text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
    }
    widget->setFont(font);
}
