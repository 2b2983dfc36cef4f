// Remove Sample Data: the horses that came with the database file deleted at once, and the command gone
// for good.

#include "chart/MainWindow.h"
#include "database/DbError.h"
#include "editing/SampleRemoval.h"
#include "platform/DataSource.h"
#include "platform/Pointer.h"
#include "platform/Services.h"

#include <QLabel>
#include <QPushButton>

void MainWindow::cmdRemove_Click() {
    const int answer = services().msgBox(
        QStringLiteral("Are you sure you want to permanently delete all horses that came with Bloodlinery?"),
        mb::YesNoDefaultNo, QStringLiteral("Delete Horses Which Came With Bloodlinery"));
    if (answer != mb::Yes)
        return;
    try {
        pointer::Hourglass hourglass;
        editing::removeSampleHorses();
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
        return; // nothing was removed, so the command stays offered
    }
    cmdRemove->hide();
    sampleHolder->hide();
    Image1->clear();
    Form_Load();
    // The lists would offer the removed horses until their next refresh.
    try {
        for (DataSource* source : {datAuto, datSire, datDam})
            source->Refresh();
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
    }
}
