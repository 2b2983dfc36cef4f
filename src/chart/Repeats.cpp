/*
 * Marks the boxes whose text also appears in another box: each nonblank box j is compared once
 * with every later box i, and a match flags both.
 */
#include "chart/Repeats.h"

namespace chart {

std::optional<std::array<bool, 30>> repeatedBoxes(const std::array<QString, 30>& texts) {
    if (texts[0].isEmpty())
        return std::nullopt;
    std::array<bool, 30> repeated{};
    for (size_t j = 0; j < texts.size(); ++j) {
        if (texts[j].isEmpty() || texts[j] == QLatin1String("Unknown"))
            continue;
        for (size_t i = j + 1; i < texts.size(); ++i) {
            if (texts[i] == texts[j])
                repeated[i] = repeated[j] = true;
        }
    }
    return repeated;
}

} // namespace chart
