#pragma once

#include <QLabel>

// A label of one line whose text always shows whole. Where the text is wider than the part of the label
// that its container shows, it is drawn with a smaller font, half a point at a time; font() keeps the
// size it was given, so a rule that sets the size still reads it back.
class FittingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The font the text is drawn with now.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int room() const;
};
