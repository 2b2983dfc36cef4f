#pragma once

#include "platform/FitText.h"

#include <QLineEdit>

// A box of the chart (an ancestor box, the main box, a registration box) whose text always shows
// whole. Where it is wider than the box at the box's font, it is set onto the lines the box holds and,
// while it does not fit, at a smaller size; the box's font, text, colours and place stay as they are.
class ChartBox : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // How the text is drawn now: at the box's own font on one line where it fits there.
    FittedLines shownText() const;
    // The part of the box that the text is set into, in the box's pixels.
    QRect textRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The last fit, kept while the text, font and size stay: a box is painted far more often than its
    // text changes.
    mutable FittedLines fitted_;
    mutable QString fittedFor_;
    mutable QFont fittedFont_;
    mutable QSize fittedSize_;
    // Whether the text fits on one line at the box's own font, as the line edit draws it itself.
    bool fitsAsItStands() const;
};
