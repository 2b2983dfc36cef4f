#pragma once

#include <QFont>

// The fonts the windows were designed in; Qt substitutes the nearest font it has.
namespace fonts {

inline QFont msSansSerif(qreal points, bool bold, bool italic = false) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::Unstretched); // its own width, not the narrow face of a container
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// "System" 9.75 points bold, the dialogs' text and buttons.
inline QFont systemBold() {
    QFont font(QStringLiteral("System"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

} // namespace fonts
