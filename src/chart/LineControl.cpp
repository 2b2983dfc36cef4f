/*
 * Draws a straight line as a widget filled with one colour, whose geometry is the line's bounding
 * box widened by the line's width. A change of width re-places the widget.
 */
#include "chart/LineControl.h"
#include "platform/Units.h"

#include <QPainter>

LineControl::LineControl(int x1, int y1, int x2, int y2, QWidget* parent)
    : QWidget(parent), from_(units::point(x1, y1)), to_(units::point(x2, y2)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    place();
}

void LineControl::setBorderWidth(int pixels) {
    width_ = qMax(1, pixels);
    place();
    update();
}

void LineControl::setBorderColor(const QColor& colour) {
    colour_ = colour;
    update();
}

void LineControl::place() {
    // The widget is the line's bounding box, as thick as the line.
    const int half = width_ / 2;
    // From (10,5) to (10,40) with width 3, half is 1. The box becomes x 9 to 11 and y 4 to 41,
    // three pixels across. With width 1 the box is exactly the two points' rectangle.
    const QRect box =
        QRect(from_, to_).normalized().adjusted(-half, -half, width_ - 1 - half, width_ - 1 - half);
    setGeometry(box);
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
}
