#pragma once

#include <QColor>
#include <QWidget>

// A straight line on a form, between two points in its container's twips. It takes no mouse input, so
// the surface below it still gets the mouse.
class LineControl : public QWidget {
    Q_OBJECT
public:
    LineControl(int x1, int y1, int x2, int y2, QWidget* parent);

    void setBorderWidth(int pixels);
    void setBorderColor(const QColor& colour);
    QColor borderColor() const { return colour_; }
    // The end points in the container's pixels.
    QPoint from() const { return from_; }
    QPoint to() const { return to_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QPoint from_;
    QPoint to_;
    int width_ = 1;
    QColor colour_ = Qt::black;
};
