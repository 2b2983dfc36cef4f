#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Design positions and sizes are in twips; the screen shows 15 twips per logical pixel.
namespace units {

inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
constexpr int twips(int pixels) {
    return pixels * kTwipsPerPixel;
}
inline QRect rect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
inline QPoint point(int left, int top) {
    return QPoint(px(left), px(top));
}
inline QSize size(int width, int height) {
    return QSize(px(width), px(height));
}

} // namespace units
