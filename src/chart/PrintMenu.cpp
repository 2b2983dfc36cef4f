// The Print menu's commands: the reports take what they need of the chart and open their windows.

#include "chart/MainWindow.h"
#include "reports/PrintCommands.h"

#include <QLabel>
#include <QLineEdit>

reports::ChartSelection MainWindow::printSelection() const {
    return {txt[0]->text(), txt[1]->text(), txtPed->text(), !lblhypo->isHidden()};
}

void MainWindow::mnuPrintPedigree_Click() {
    reports::printPedigree(this, printSelection());
}

void MainWindow::mnuPrintProgenyAwards_Click() {
    reports::printProgeny(this, printSelection());
}

void MainWindow::mnuPrintList_Click() {
    reports::printList(this);
}
