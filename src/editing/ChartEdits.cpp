// The main window's procedures that write an edit or a deletion into the register.

#include "chart/ControlColors.h"
#include "chart/MainWindow.h"
#include "database/Records.h"
#include "editing/HorseGoneMessage.h"
#include "editing/PedigreeEdits.h"
#include "platform/Pointer.h"
#include "platform/Services.h"
#include "shared/Globals.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QString kNoHorseTitle = QStringLiteral("Select Pedigree, Hypothetical Matings or Add");

} // namespace

// There are three outcomes. Yes means the edit was written. HorseGone means writeEdit returned
// false, and the message names gSubjectName. Failed means a DbError was caught and its box already
// shown.
MainWindow::Written MainWindow::PedMain() {
    try {
        bool written = false;
        {
            // The hourglass lives only in this block, so it ends before the HorseGone message
            // appears.
            const pointer::Hourglass hourglass;
            written = editing::writeEdit();
        }
        if (written)
            return Written::Yes;
        editing::tellHorseGone(gSubjectName);
        return Written::HorseGone;
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
        return Written::Failed;
    }
}

// Deletes gName from all pedigrees and then redraws the chart. gDeleteFrom, set by the click
// handler, chooses how: "txt" refills around the remaining main horse, and "ped" blanks the chart
// because the main horse itself is gone.
MainWindow::Written MainWindow::PedDelete() {
    try {
        db::Database database = records::openDatabase();
        const pointer::Hourglass hourglass;
        const editing::Deletion deletion = editing::deleteFromAllPedigrees(database, gName);
        if (deletion == editing::Deletion::HorseGone) {
            database.close();
            // The hourglass is still in scope here, so the pointer is restored by hand before the
            // message.
            pointer::normal();
            editing::tellHorseGone(gName);
            return Written::HorseGone;
        }
        // After the last horse is deleted, every box, the main text and the title return to the
        // no-horse state, whatever gDeleteFrom holds.
        if (deletion == editing::Deletion::RegisterEmpty) {
            for (QLineEdit* box : txt)
                setBoxText(box, QString());
            for (QLineEdit* box : Text1)
                setBoxText(box, QString());
            setMainText(QString());
            txtPed->hide();
            if (lblPedTitle)
                lblPedTitle->setText(kNoHorseTitle);
        } else if (gDeleteFrom == QLatin1String("txt")) {
            Populate();
            CheckDups();
        } else if (gDeleteFrom == QLatin1String("ped")) {
            for (QLabel* value : lblInfo)
                value->setText(records::kUnknown);
            for (QLineEdit* box : txt) {
                chart::setBackColor(box, gScreenColor);
                setBoxText(box, QString());
            }
            setBoxText(Text1[0], QString());
            setBoxText(Text1[1], QString());
            Text1[2]->hide();
            // Hidden with the deleted name still in it: its change handler does not run.
            txtPed->hide();
            if (lblPedTitle)
                lblPedTitle->setText(kNoHorseTitle);
            Image1->clear();
        }
        // Any other gDeleteFrom value redraws nothing, but still reports Yes.
        database.close();
        return Written::Yes;
    } catch (const db::DbError& e) {
        pointer::normal();
        showErrorBox(e.number(), e.description());
        return Written::Failed;
    }
}
