/*
 * Parses the number a text begins with, then normalises the copies and generations texts before
 * saving, depending on whether a number was found and what its value is.
 */
#include "reports/PrintNumbers.h"

#include <QRegularExpression>
#include <cmath>

namespace reports {

std::optional<double> numberIn(const QString& text) {
    // Digits with a decimal point (never a comma), no exponent: "1e3" is the number 1.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const double value = m.captured(1).toDouble();
    // A match whose value is not finite counts as no number.
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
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
