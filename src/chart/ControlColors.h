/*
 * Sets a widget's background or text colour by rewriting its palette, either from a QColor or from
 * a colour number that colors::toQColor turns into one; the number overloads only forward to the
 * QColor ones.
 */
#pragma once

#include "platform/Colors.h"

#include <QWidget>

// Colours of the window's controls from colour numbers.
namespace chart {

// Window, Base and Button are all set so that labels, line edits and buttons each take the colour;
// without autoFillBackground a QLabel would not paint its Window colour at all.
inline void setBackColor(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Only the palette changes here, so this leaves auto-fill as the widget had it.
inline void setForeColor(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, colour);
    w->setPalette(p);
}

inline void setBackColor(QWidget* w, long number) {
    setBackColor(w, colors::toQColor(number));
}
inline void setForeColor(QWidget* w, long number) {
    setForeColor(w, colors::toQColor(number));
}

} // namespace chart
