/*
 * Derives the preview's choices from the print settings' texts: the number of copies, the template
 * file, and the folder and name a PDF is saved under. Every number is read through numberIn.
 */
#include "reports/PreviewRules.h"
#include "reports/PrintNumbers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>

namespace reports {

double leadingNumber(const QString& text) {
    return numberIn(text).value_or(0.0);
}

int copiesFromText(const QString& text) {
    const double n = leadingNumber(text);
    // Halves to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    const double rounded = n - std::floor(n) == 0.5 ? 2 * std::round(n / 2) : std::round(n);
    // Values below 1 give 1, including a text with no number (read as 0); e.g. "0.4" rounds to 0
    // and becomes 1.
    if (rounded < 1)
        return 1;
    return rounded > 999 ? 999 : int(rounded);
}

QString pedigreeTemplate(const QString& generations, const QString& portrait) {
    const double g = leadingNumber(generations);
    if (g == 6)
        return QStringLiteral("\\SixGen.vsr");
    if (g == 7)
        return QStringLiteral("\\SevenGen.vsr");
    // Any generations other than 6 or 7 use a five-generation template, the portrait one only when
    // portrait is non-empty.
    return portrait.isEmpty() ? QStringLiteral("\\FiveGen.vsr") : QStringLiteral("\\FiveGenP.vsr");
}

QStringList pdfFolders() {
    QStringList folders;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        folders << documents;
    // Home is added unless it is already the documents folder, so it never appears twice.
    if (!folders.contains(QDir::homePath()))
        folders << QDir::homePath();
    return folders;
}

QString pdfFileName(const QString& reportName, int n) {
    return n <= 1 ? reportName + QStringLiteral(".pdf") : reportName + QStringLiteral(" (%1).pdf").arg(n);
}

} // namespace reports
