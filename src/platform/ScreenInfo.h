#pragma once

// The primary screen's width in twips; tests set it.
namespace screen {

double widthTwips();
void setWidthTwipsForTesting(double twips); // a negative value returns to the real screen

} // namespace screen
