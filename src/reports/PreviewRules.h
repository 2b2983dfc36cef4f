#pragma once

#include <QString>

// The report preview's choices that need no window.
namespace reports {

// The number a text begins with ("2.5 copies" gives 2.5; no number gives 0), as the print settings
// hand texts on.
double leadingNumber(const QString& text);
// The copies of a pedigree report: the leading number rounded half to even, then at least 1 and at
// most 999.
int copiesFromText(const QString& text);
// The pedigree template's file name, with a leading "\", for the generations and the orientation.
QString pedigreeTemplate(const QString& generations, const QString& portrait);
// A new PDF file for a print where no printer is installed: in the user's documents folder (or home),
// named after the report, never one that exists.
QString nextPdfFile(const QString& reportName);

} // namespace reports
