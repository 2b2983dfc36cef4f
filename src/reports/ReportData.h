#pragma once

#include "reports/ReportLayout.h"

namespace reports {

// Runs the template's record source on the data file (opened with the program's connect string) and
// reads the columns that its data fields name. A template without a record source reads nothing.
// Raises ReportError naming the data file and the engine's reason.
RecordRows readRows(const Template& tmpl, const QString& dataFile);

} // namespace reports
