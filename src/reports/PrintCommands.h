#pragma once

#include "reports/Progeny.h"

class QWidget;

// The main window's print commands. Each runs on the main window given and returns when the window it
// opens modally has closed.
namespace reports {

// Print Pedigree: the selection check, then the print options.
void printPedigree(QWidget* mainWindow, const ChartSelection& selection);
// Print Progeny: the progeny into ProdPrint, then the preview of the sire or dam template.
void printProgeny(QWidget* mainWindow, const ChartSelection& selection);
// Print List: the preview of the list of horses, in every state of the chart.
void printList(QWidget* mainWindow);

// Opens the print-options dialog modally; nothing when it is already shown.
void showPrintOptions(QWidget* mainWindow);
// Lets the wait window open the report preview over the main window in use (once, at start).
void installPreviewOpener();

// Shows the report preview modally over the main window and deletes it when it closes.
void showPreview(QWidget* mainWindow);

} // namespace reports
