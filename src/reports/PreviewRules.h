#pragma once

#include <QStringList>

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
// The folders a print where no printer is installed is saved to, the first that takes it: the user's
// documents folder when there is one, then the home folder.
QStringList pdfFolders();
// The name of the n-th PDF of a report in one folder: "HorseList.pdf", then "HorseList (2).pdf", ...
QString pdfFileName(const QString& reportName, int n);

} // namespace reports
