#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

// Setting a text onto lines of a given width, as the reports' fields and the chart's boxes both do.
namespace textlines {

// The text broken into lines no wider than `width` (in the units of `metrics`): at its own line breaks,
// between words, and inside a word that is wider than the line. Blank lines at the end are dropped.
QStringList breakLines(const QString& text, const QFont& font, const QFontMetricsF& metrics, int width);

// The lines that `room` holds, the last one ending in an ellipsis when some were left out, and each no
// wider than `width`.
QStringList cutLines(QStringList lines, qsizetype room, const QFontMetricsF& metrics, int width);

} // namespace textlines
