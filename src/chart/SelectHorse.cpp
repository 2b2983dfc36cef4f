// Select A Horse: the horse list in the main box's place, and the pick that makes a horse the main horse.

#include "chart/ChartTexts.h"
#include "chart/ControlColors.h"
#include "chart/MainWindow.h"
#include "database/Records.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "platform/Services.h"
#include "shared/Globals.h"

#include <QLabel>
#include <QLineEdit>

using chart::kAddNewHorse;
using chart::kSelectAHorse;

void MainWindow::mnuPedigree_Click() {
    try {
        db::Database database = records::openDatabase();
        db::Recordset table = database.openTable(records::kPedigree);
        // An empty Pedigree table stops here, so the boxes keep their colours and texts, and the
        // list of horses is never shown.
        if (table.eof()) {
            dbcboSire->hide();
            services().msgBox(QStringLiteral("There are no Pedigrees entered. Use ADD icon"), mb::Exclamation,
                              QStringLiteral("No Pedigree records"));
            txtPed->hide();
            Text1[2]->hide();
            table.close();
            database.close();
            return;
        }
        // Resets every box to the screen colour, clearing any highlight of repeated names from the
        // last chart.
        for (QLineEdit* box : txt)
            chart::setBackColor(box, gScreenColor);
        for (QLineEdit* box : Text1)
            setBoxText(box, QString());
        Text1[2]->show();
        txtPed->hide();
        if (lblPedTitle)
            lblPedTitle->setText(kSelectAHorse);
        dbcboSire->hide();
        dbcboDam->hide();
        lblhypo->hide();
        DBCombo1->show();
        // Setting the text before the boxes are cleared means the change handler fills the main
        // box first, and the loop below then empties only the txt boxes.
        DBCombo1->setText(kSelectAHorse); // its change handler puts the prompt into the main box
        for (QLineEdit* box : txt)
            setBoxText(box, QString());
        gChartMode.clear();
        table.close();
        database.close();
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
    }
}

void MainWindow::DBCombo1_Change() {
    setMainText(DBCombo1->text());
    tbButtons_[kUndoButton]->setEnabled(false); // the move history keeps its entries
    // While the list still shows the prompt, it stays in place; once a real horse is picked, the
    // list gives way to the pedigree box in the same spot.
    if (DBCombo1->text() != kSelectAHorse) {
        DBCombo1->hide();
        txtPed->show();
    }
}

void MainWindow::DBCombo1_Click(int) {
    try {
        datAuto->Refresh(); // so that horses added since are listed
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
        return;
    }
    DBCombo1->Refresh();
    // The colours go back to the screen colour before CheckDups runs, so only names repeated in
    // the new chart end up highlighted.
    for (QLineEdit* box : txt)
        chart::setBackColor(box, gScreenColor);
    CheckDups();
}

void MainWindow::DBCombo1_KeyDown(int& KeyCode) {
    // Zeroing the key code swallows every key, so the list can change only through a mouse pick.
    KeyCode = 0;
}

void MainWindow::DBCombo1_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

void MainWindow::DBCombo1_MouseDown(int Button, int, int, int) {
    // Button 2 is the right button; the flag is false for every other button.
    DBCombo1->RightButtonFlag = Button == 2;
}
