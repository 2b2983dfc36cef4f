/*
 * Sizes and places the main horse's picture inside a layout's picture area, shrinking but never
 * enlarging it, and picks the title's font size from the name's visible length.
 */
#include "chart/PanelRules.h"
#include "platform/TypedText.h"

namespace chart {

PicturePlace fitPicture(double naturalWidth, double naturalHeight, const PictureArea& area) {
    PicturePlace place{0, naturalWidth, naturalHeight};
    // The ratio is kept in single precision, as the picture sizes always were.
    if (naturalWidth > naturalHeight) {
        if (place.width > area.fitWidth) {
            const float ratio = float(naturalWidth / naturalHeight);
            place.width = area.fitWidth;
            place.height = area.fitWidth / double(ratio);
        }
        place.left = area.landscapeLeft;
    } else {
        // Square pictures take this branch too; for example 1000 by 3000 in the small area gives
        // height 2295, ratio 3, width 765 and left 1267.5 - 382.5 = 885.
        if (place.height > area.fitHeight) {
            const float ratio = float(naturalHeight / naturalWidth);
            place.height = area.fitHeight;
            place.width = area.fitHeight / double(ratio);
        }
        place.left = area.portraitCentre - place.width / 2;
    }
    return place;
}

int titlePointSize(const QString& name) {
    return typed::characterCount(name) > 30 ? 18 : 24;
}

} // namespace chart
