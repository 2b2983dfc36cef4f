#pragma once

#include <QString>
#include <optional>

// What the chart shows while the mouse rests on it, apart from the window.
namespace chart {

// The accomplishments of the horse of that name, read with one open, seek and close of the register at
// gDatabasePath; "Unknown" when the field has no value, nothing when no horse has that name. Raises
// db::DbError when the file cannot be read.
std::optional<QString> awardsOf(const QString& name);

// The tool tip of a value of the information panel: none (empty) below the threshold, else the caption,
// no longer than `cut` characters.
QString valueToolTip(const QString& caption, int threshold, int cut);

} // namespace chart
