#pragma once

#include <QString>
#include <optional>

// The one rule by which the print options' copies and generations count as numbers, both when they are
// saved and when the report takes them: the decimal number that the text begins with, after blanks and
// with a sign allowed ("2.5", " 3 copies"); a text that begins with letters, or an empty one, has none.
namespace reports {

std::optional<double> numberIn(const QString& text);
bool isNumber(const QString& text);
// True when the text's number has that value ("7", " 7", "7.0").
bool isNumberEqual(const QString& text, double value);

// The copies and generations texts as they are saved: anything not a number becomes "1", and
// generations other than 5, 6 and 7 become "5". A valid text is kept as it stands.
QString copiesToSave(const QString& text);
QString generationsToSave(const QString& text);

} // namespace reports
