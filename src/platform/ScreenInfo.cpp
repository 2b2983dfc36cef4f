/*
 * Gives the primary screen's width in twips, or a forced value while one is set. Without a primary
 * screen the width is 0.
 */
#include "platform/ScreenInfo.h"
#include "platform/Units.h"

#include <QGuiApplication>
#include <QScreen>

namespace screen {

namespace {
double forced = -1;
}

double widthTwips() {
    // A value of 0 counts as forced too; only a negative value returns to the real screen.
    if (forced >= 0)
        return forced;
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? double(units::twips(primary->geometry().width())) : 0.0;
}

void setWidthTwipsForTesting(double twips) {
    forced = twips;
}

} // namespace screen
