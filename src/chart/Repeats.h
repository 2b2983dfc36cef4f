#pragma once

#include <QString>
#include <array>
#include <optional>

namespace chart {

// Which of the 30 ancestor boxes hold a name that stands in two or more of them, compared exactly;
// "" and "Unknown" are never repeats. Nothing when box 0 is empty: a cleared chart keeps its colours.
std::optional<std::array<bool, 30>> repeatedBoxes(const std::array<QString, 30>& boxes);

} // namespace chart
