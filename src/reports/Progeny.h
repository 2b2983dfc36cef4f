#pragma once

#include <QString>
#include <QStringList>

// The progeny report's data and the checks of the print commands, without windows.
namespace reports {

inline const QString kHorseList = QStringLiteral("HorseList.vsr");
inline const QString kProdPrintSire = QStringLiteral("ProdPrintSire.vsr");
inline const QString kProdPrintDam = QStringLiteral("ProdPrintDam.vsr");

// What the print commands read from the main window.
struct ChartSelection {
    QString sire;              // txt(0)
    QString dam;               // txt(1)
    QString mainText;          // txtPed
    bool hypothetical = false; // lblhypo shown
};

// Both parent boxes filled and the main box holding neither prompt (exact comparisons).
bool horseSelected(const ChartSelection& selection);

struct Progeny {
    QString templateName; // by the horse's sex
    int count = 0;
};

// Finds the progeny of the named horse (by sire for a "Sire", else by dam; companion records left out),
// its name compared with the links by the engine's name key as a seek compares it, and, when there are
// any, replaces the rows of ProdPrint with them in one step. With none found ProdPrint stays as it was.
// Raises db::DbError, also when the horse has no record.
Progeny collectProgeny(const QString& name);

// The texts of the look-up of the horse and of the progeny queries (for checking their query plans).
QStringList progenyStatements();

} // namespace reports
