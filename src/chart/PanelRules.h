#pragma once

#include <QString>

namespace chart {

// The room for the main horse's picture in one layout, in twips.
struct PictureArea {
    double fitWidth;       // a landscape picture is made no wider than this
    double fitHeight;      // a portrait picture is made no taller than this
    double landscapeLeft;  // where a landscape picture stands
    double portraitCentre; // where a portrait picture is centred
};

inline constexpr PictureArea kLargePictureArea{3135, 2445, 165, 1567.5};
inline constexpr PictureArea kSmallPictureArea{2535, 2295, 165, 1267.5};

struct PicturePlace {
    double left;
    double width;
    double height;
};

// Place and size of a picture of the given natural size (twips): never enlarged; a landscape picture
// is fitted to the width alone, a portrait or square one to the height alone.
PicturePlace fitPicture(double naturalWidth, double naturalHeight, const PictureArea& area);

// The title line's font size for a horse's name: 18 points for a name longer than 30 characters, counted
// as the user sees them.
int titlePointSize(const QString& name);

} // namespace chart
