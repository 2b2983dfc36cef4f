// Add New Horse: a horse that stands on no chart yet, entered in the horse dialog and shown as the main
// horse with unknown parents.

#include "chart/ChartTexts.h"
#include "chart/ControlColors.h"
#include "chart/MainWindow.h"
#include "database/Records.h"
#include "editing/ChartDialogs.h"
#include "editing/HorseAdds.h"
#include "platform/DataBoundList.h"
#include "platform/Pointer.h"
#include "platform/Services.h"
#include "shared/Globals.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {
const QString kNoHorseTitle = QStringLiteral("Select Pedigree, Hypothetical Matings or Add");
}

void MainWindow::mnuAdd_Click() {
    // The panel in place of an awards pop-up that the mouse left over it.
    lblAwards->hide();
    infoPanel->show();
    infoPanel->setFocus();
    try {
        db::Database database = records::openDatabase();
        db::Recordset table = database.openTable(records::kPedigree);
        table.setIndex(records::kProdogyIndex);
        if (lblPedTitle)
            lblPedTitle->setText(QStringLiteral("Adding New Horse To Pedigree"));
        for (QLabel* value : lblInfo)
            value->setText(records::kUnknown);
        for (QLineEdit* box : txt) {
            chart::setBackColor(box, gScreenColor);
            setBoxText(box, QString());
        }
        gChartMode.clear();
        for (QLineEdit* box : Text1)
            setBoxText(box, QString());
        Text1[2]->show();
        dbcboSire->hide();
        dbcboDam->hide();
        lblhypo->hide();
        DBCombo1->hide();
        txtPed->show();
        setMainText(chart::kAddNewHorse);
        gNew = QStringLiteral("New");
        gName.clear();
        gPicture.clear();

        editing::chartDialogs().horseDialog(this);
        pointer::normal();

        // Cancelled, or refused below, or failed to write: the window shows no horse.
        auto showNoHorse = [this] {
            txtPed->hide();
            Text1[2]->hide();
            for (QLineEdit* box : txt)
                setBoxText(box, QString());
            if (lblPedTitle)
                lblPedTitle->setText(kNoHorseTitle);
        };
        if (gCancel == QLatin1String("Yes")) {
            showNoHorse();
            gCancel = QStringLiteral("No");
            gNew.clear();
            return;
        }
        gNew.clear();

        if (!table.eof()) {
            if (editing::nameTaken(database, gName)) {
                services().msgBox(gName + QStringLiteral(" already exists, use INSERT instead of ADD"),
                                  mb::Critical, QStringLiteral("Duplicate Horse"));
                gName.clear();
                gSex.clear();
                gRegOld.clear();
                if (lblPedTitle)
                    lblPedTitle->setText(kNoHorseTitle);
                txtPed->hide();
                gName.clear();
                gReg.clear();
                LoadPic();
                return;
            }
        }

        const QString awards = gAwards; // as AddNew stores them
        try {
            AddNew();
        } catch (const db::DbError& e) {
            showErrorBox(e.number(), e.description());
            showNoHorse();
            for (QString* value : {&gNew, &gName, &gReg, &gSex})
                value->clear();
            return;
        }

        for (QLineEdit* box : txt) {
            setBoxText(box, QString());
            setBoxText(box, records::kUnknown);
        }
        // The fill that AddNew's main box ran came before the records existed: after a mating it left the
        // pickers' ancestry in the hidden lists, which a print would show as the new horse's. They hold
        // what the chart now shows, a horse of unknown parents.
        Text2(0).setText(awards);
        for (int i = 1; i <= 14; ++i) {
            Text2(i).setText(records::kUnknown);
            Text3(i).setText(records::kUnknown);
        }
        for (int i = Text4.first(); i <= Text4.last(); ++i)
            Text4(i).setText(records::kUnknown);
        for (int i = Text5.first(); i <= Text5.last(); ++i)
            Text5(i).setText(records::kUnknown);
        gChartMode.clear();
        LoadPic();
    } catch (const db::DbError& e) {
        pointer::normal();
        showErrorBox(e.number(), e.description());
    }
}

void MainWindow::AddNew() {
    db::Database database = records::openDatabase();
    db::Recordset table = database.openTable(records::kPedigree);
    table.setIndex(records::kProdogyIndex);
    gNew.clear();
    const QString name = gName;
    const QString reg = gReg;
    gName.clear();
    gReg.clear();
    // Filled before the records exist: the chart is drawn as for a main box without a record.
    setMainText(name);
    setBoxText(Text1[2], reg);
    editing::NewHorse horse = editing::newHorseFromGlobals(name);
    horse.reg = reg;
    editing::addNewHorse(database, table, horse);
    gSex.clear();
    table.close();
    database.close();
}
