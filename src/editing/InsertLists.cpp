// Insert an existing horse: the pick lists laid over an ancestor box, whose pick makes the chosen horse
// the sire or dam of that box's child, and the window's mouse press that hides them.

#include "chart/ControlColors.h"
#include "chart/MainWindow.h"
#include "database/HorseLookup.h"
#include "database/NameKey.h"
#include "database/Records.h"
#include "editing/HorseAdds.h"
#include "editing/HorseGoneMessage.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "platform/Services.h"
#include "shared/ChartPositions.h"
#include "shared/Globals.h"

#include <QLineEdit>

namespace {

const QString kSirePrompt = QStringLiteral("Select a Sire");
const QString kDamPrompt = QStringLiteral("Select a Dam");

} // namespace

void MainWindow::connectInsertLists() {
    connect(dbcboInsertSire, &DataBoundList::changed, this, &MainWindow::dbcboInsertSire_Change);
    connect(dbcboInsertSire, &DataBoundList::clicked, this, &MainWindow::dbcboInsertSire_Click);
    connect(dbcboInsertSire, &DataBoundList::keyDown, this, &MainWindow::dbcboInsertSire_KeyDown);
    connect(dbcboInsertSire, &DataBoundList::keyPress, this, &MainWindow::dbcboInsertSire_KeyPress);
    connect(dbcboInsertSire, &DataBoundList::lostFocus, this, &MainWindow::dbcboInsertSire_LostFocus);
    connect(dbcboInsertSire, &DataBoundList::mouseDown, this, &MainWindow::dbcboInsertSire_MouseDown);
    connect(dbcboInsertDam, &DataBoundList::changed, this, &MainWindow::dbcboInsertDam_Change);
    connect(dbcboInsertDam, &DataBoundList::clicked, this, &MainWindow::dbcboInsertDam_Click);
    connect(dbcboInsertDam, &DataBoundList::keyDown, this, &MainWindow::dbcboInsertDam_KeyDown);
    connect(dbcboInsertDam, &DataBoundList::keyPress, this, &MainWindow::dbcboInsertDam_KeyPress);
    connect(dbcboInsertDam, &DataBoundList::lostFocus, this, &MainWindow::dbcboInsertDam_LostFocus);
    connect(dbcboInsertDam, &DataBoundList::mouseDown, this, &MainWindow::dbcboInsertDam_MouseDown);
}

void MainWindow::insertPick(DataBoundList* list, bool sire) {
    const QString& prompt = sire ? kSirePrompt : kDamPrompt;
    // The reset at the end comes back here through the change event.
    if (list->text() == prompt)
        return;
    try {
        db::Database database = records::openDatabase();
        db::Recordset table = database.openTable(records::kPedigree);
        table.setIndex(records::kProdogyIndex);
        gBoxIndex = gInsertIndex;
        FindIndex();
        QString child;
        if (gChildIndex == chart::kMainBox)
            child = txtPed->text();
        else if (gChildIndex >= 0 && gChildIndex < chart::kAncestorBoxes)
            child = txt[size_t(gChildIndex)]->text();
        const QString chosen = list->text();

        // The engine's name key, as the seek: "étoile" picked for "Étoile" would make it its own parent.
        // Beside an older file's other horse of the same key, "ÉTOILE", the look-up tells them apart.
        bool itself = db::nameKey(chosen) == db::nameKey(child);
        if (itself && chosen != child) {
            const records::HorseRows parent = records::findHorse(database, chosen);
            const records::HorseRows horse = records::findHorse(database, child);
            itself = !parent.horse || !horse.horse || *parent.horse == *horse.horse;
        }
        if (itself) {
            if (sire)
                services().msgBox(chosen + QStringLiteral(" can not be the Sire of ") + child, mb::Critical,
                                  QStringLiteral("Invalid Sire Selection"));
            else
                services().msgBox(chosen + QStringLiteral(" can not be the Dam of ") + child, mb::OkOnly,
                                  appTitle());
        } else {
            const editing::Insertion insertion = editing::insertParent(database, table, child, sire, chosen);
            if (insertion == editing::Insertion::NoChild) {
                if (sire)
                    services().msgBox(QStringLiteral("check dbcboinsertsire procedure"), mb::OkOnly,
                                      appTitle());
            } else {
                // Nothing was written when the horse is gone; the refill shows the register as it now is,
                // and the list's click that follows the pick reads its rows anew.
                if (insertion == editing::Insertion::ParentGone)
                    editing::tellHorseGone(chosen);
                Populate();
            }
        }
        list->hide();
        table.close();
        database.close();
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
        return;
    }
    if (list->text() != prompt)
        list->setText(prompt);
}

void MainWindow::insertListClick(DataBoundList* list) {
    try {
        list->dataSource()->Refresh(); // so that the parents stored since are offered
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
        return;
    }
    list->Refresh();
    for (QLineEdit* box : txt)
        chart::setBackColor(box, gScreenColor);
    CheckDups();
}

void MainWindow::dbcboInsertSire_Change() {
    insertPick(dbcboInsertSire, true);
}

void MainWindow::dbcboInsertSire_Click(int) {
    insertListClick(dbcboInsertSire);
}

void MainWindow::dbcboInsertSire_KeyDown(int* keyCode, int) {
    *keyCode = 0;
}

void MainWindow::dbcboInsertSire_KeyPress(int* keyAscii) {
    *keyAscii = 0;
}

void MainWindow::dbcboInsertSire_LostFocus() {
    dbcboInsertSire->hide();
}

void MainWindow::dbcboInsertSire_MouseDown(int button, int, int, int) {
    dbcboInsertSire->RightButtonFlag = button == 2;
}

void MainWindow::dbcboInsertDam_Change() {
    insertPick(dbcboInsertDam, false);
}

void MainWindow::dbcboInsertDam_Click(int) {
    insertListClick(dbcboInsertDam);
}

void MainWindow::dbcboInsertDam_KeyDown(int* keyCode, int) {
    *keyCode = 0;
}

void MainWindow::dbcboInsertDam_KeyPress(int* keyAscii) {
    *keyAscii = 0;
}

void MainWindow::dbcboInsertDam_LostFocus() {
    dbcboInsertDam->hide();
}

void MainWindow::dbcboInsertDam_MouseDown(int button, int, int, int) {
    dbcboInsertDam->RightButtonFlag = button == 2;
}

void MainWindow::Form_MouseDown() {
    dbcboInsertSire->hide();
    dbcboInsertDam->hide();
}
