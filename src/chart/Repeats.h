#pragma once

#include <QString>
#include <array>
#include <optional>

namespace chart {

// Which of the 30 ancestor boxes hold a name that stands in two or more of them. Names compare
// exactly (letter case and blanks count); "" and "Unknown" are never repeats. Nothing when box 0 is
// empty: the chart is cleared or half chosen, and the colours of the last paint are to stay.
std::optional<std::array<bool, 30>> repeatedBoxes(const std::array<QString, 30>& texts);

} // namespace chart
