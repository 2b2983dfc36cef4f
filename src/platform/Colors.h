#pragma once

#include <QColor>

// Colour numbers in the 0x00BBGGRR encoding that the options record stores.
namespace colors {

inline QColor toQColor(long number) {
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}
inline long fromQColor(const QColor& color) {
    return long(color.red()) | (long(color.green()) << 8) | (long(color.blue()) << 16);
}

inline constexpr long kDefaultScreen = 12632256; // light grey
inline constexpr long kDefaultText = 0;          // black
inline constexpr long kRepeat = 0x80FFFF;        // light yellow

} // namespace colors
