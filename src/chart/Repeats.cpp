#include "chart/Repeats.h"

namespace chart {

std::optional<std::array<bool, 30>> repeatedBoxes(const std::array<QString, 30>& boxes) {
    if (boxes[0].isEmpty())
        return std::nullopt;
    std::array<bool, 30> repeated{};
    for (size_t j = 0; j < boxes.size(); ++j) {
        if (boxes[j].isEmpty() || boxes[j] == QLatin1String("Unknown"))
            continue;
        for (size_t i = j + 1; i < boxes.size(); ++i) {
            if (boxes[i] == boxes[j])
                repeated[i] = repeated[j] = true;
        }
    }
    return repeated;
}

} // namespace chart
