#include "reports/PrintNumbers.h"

#include <cmath>

namespace reports {

std::optional<double> numberIn(const QString& text) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok); // C locale: "2.5", never "2,5"
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

bool isNumber(const QString& text) {
    return numberIn(text).has_value();
}

bool isNumberEqual(const QString& text, double value) {
    const std::optional<double> number = numberIn(text);
    return number && *number == value;
}

QString copiesToSave(const QString& text) {
    return isNumber(text) ? text : QStringLiteral("1");
}

QString generationsToSave(const QString& text) {
    if (isNumberEqual(text, 5) || isNumberEqual(text, 6) || isNumberEqual(text, 7))
        return text;
    return QStringLiteral("5");
}

} // namespace reports
