// The Print menu's commands: the reports take what they need of the chart and open their windows.

#include "chart/MainWindow.h"
#include "reports/PreviewHook.h"
#include "reports/PrintCommands.h"

#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

// A snapshot of boxes 0 and 1, the main box and whether the mating label is showing, so the print
// commands read values instead of the controls.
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

reports::PedigreeSource MainWindow::pedigreeSource() const {
    reports::PedigreeSource s;
    s.txtPed = txtPed->text();
    s.lblhypo = lblhypo->text();
    for (size_t i = 0; i < s.txt.size(); ++i)
        s.txt[i] = txt[i]->text();
    s.Text1_2 = Text1[2]->text();
    // Text2 is copied from index 0 and Text3 from index 1, each up to 14, so s.Text3[0] keeps its
    // constructed value; Text4 copies 32 entries and Text5 64.
    for (int i = 0; i <= 14; ++i)
        s.Text2[size_t(i)] = Text2(i).text();
    for (int i = 1; i <= 14; ++i)
        s.Text3[size_t(i)] = Text3(i).text();
    for (int i = 0; i < 32; ++i)
        s.Text4[size_t(i)] = Text4(i).text();
    for (int i = 0; i < 64; ++i)
        s.Text5[size_t(i)] = Text5(i).text();
    for (size_t i = 0; i < s.lblInfo.size(); ++i)
        s.lblInfo[i] = lblInfo[i]->text();
    return s;
}

void MainWindow::installPedigreeReader() {
    // The reader looks up the main window at each call, so it reads whichever window of gLayout is
    // loaded then; with none loaded it throws instead of returning empty text.
    reports::setPedigreeReader([] {
        const MainWindow* window = mainWindow();
        if (!window)
            throw std::runtime_error("no main window is loaded");
        return window->pedigreeSource();
    });
}
