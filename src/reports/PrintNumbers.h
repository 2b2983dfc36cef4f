#pragma once

#include <QString>
#include <optional>

// The rule by which the print options' copies and generations count as numbers: a decimal number,
// with a sign and surrounding blanks allowed; letters, an empty text, infinity and NaN are none.
namespace reports {

std::optional<double> numberIn(const QString& text);
bool isNumber(const QString& text);
// True when the text is a number of that value ("7", " 7", "7.0").
bool isNumberEqual(const QString& text, double value);

// The copies and generations texts as they are saved: anything not a number becomes "1", and
// generations other than 5, 6 and 7 become "5". A valid text is kept as it stands.
QString copiesToSave(const QString& text);
QString generationsToSave(const QString& text);

} // namespace reports
