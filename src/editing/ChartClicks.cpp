// The chart's clicks: an ancestor box (edit, add a sire or dam, delete, replace with "Unknown", the
// insert pick list) and the main box (edit, delete).

#include "chart/MainWindow.h"
#include "database/HorseLookup.h"
#include "database/Records.h"
#include "editing/ChartDialogs.h"
#include "editing/HorseAdds.h"
#include "editing/HorseGoneMessage.h"
#include "editing/PedigreeEdits.h"
#include "platform/DataBoundList.h"
#include "platform/Pointer.h"
#include "platform/Services.h"
#include "shared/ChartPositions.h"
#include "shared/Globals.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QString kNoHorseTitle = QStringLiteral("Select Pedigree, Hypothetical Matings or Add");
const QString kNoRecordTitle = QStringLiteral("No Horse Record");

enum class Outcome {
    Done, // the action ran (or was refused with its message); the click goes on
    Ended // cancelled, or nothing could be done: the click ends at once, without a refill
};

void tellNoRecord(const QString& name) {
    services().msgBox(name + QStringLiteral(" has no record in the register."), mb::Exclamation,
                      kNoRecordTitle);
}

bool confirmDeletion() {
    const QString text = QStringLiteral("ARE YOU SURE YOU WANT TO DELETE ") + QChar(13) + QChar(10) +
                         QChar(10) + gName + QChar(13) + QChar(10) + QChar(10) +
                         QStringLiteral("FROM ALL PEDIGREES?");
    return services().msgBox(text, mb::ExclamationYesNoDefaultNo, QStringLiteral("DELETION CONFIRMATION")) ==
           mb::Yes;
}

// After a database error the next click must start clean.
void resetActionFlags() {
    gEdit.clear();
    gAdd.clear();
    gDelete.clear();
    gInsert.clear();
    gAddSireDam.clear();
    if (gUnknown == QLatin1String("Yes"))
        gUnknown.clear();
    gCancel = QStringLiteral("No");
}

// The edit flow of a box or the main box: the horse's record loaded into the horse dialog, the name it
// returns checked against the register, and the edit written by PedMain.
Outcome editHorse(MainWindow& w, db::Database& database, db::Recordset& table, const QString& subject,
                  bool mainBox) {
    gSubjectName = subject;
    // The horse loaded is the one the edit will write, also beside an older file's other record of the
    // same name key.
    if (!records::seekHorse(database, table, gSubjectName)) {
        tellNoRecord(gSubjectName);
        gEdit.clear();
        return Outcome::Ended;
    }
    const db::Bookmark own = table.bookmark();
    editing::loadForEdit(table);
    editing::chartDialogs().horseDialog(&w);
    pointer::normal();
    if (gCancel == QLatin1String("Yes")) {
        gCancel = QStringLiteral("No");
        gEdit.clear();
        return Outcome::Ended;
    }
    // The engine's look-up ignores letter case: finding the horse's own row is no duplicate, so that
    // "star" can become "Star".
    if (gSubjectName != gName && editing::nameTaken(database, gName, &own)) {
        services().msgBox(gName + QStringLiteral(" already exists, use INSERT instead of EDIT"), mb::Critical,
                          QStringLiteral("Duplicate Horse"));
        gEdit.clear();
        return Outcome::Done;
    }
    const MainWindow::Written written = w.PedMain();
    if (written == MainWindow::Written::Failed) {
        resetActionFlags();
        return Outcome::Ended;
    }
    if (written == MainWindow::Written::HorseGone) {
        // Nothing was written; the refill shows the register as it now is.
        gEdit.clear();
        return Outcome::Done;
    }
    if (mainBox) {
        if (w.txtPed->text() != gName)
            w.setMainText(gName);
    } else {
        gEdit.clear();
    }
    return Outcome::Done;
}

// Add a sire (even box) or dam (odd box) to the child: a new horse entered in the horse dialog.
Outcome addParent(MainWindow& w, db::Database& database, db::Recordset& table, int index,
                  const QString& child) {
    const bool sire = index % 2 == 0;
    if (!records::seekHorse(database, table, child)) {
        // A link that names a horse whose record is gone: there is no record to give a parent.
        services().msgBox(child + QStringLiteral(" has no record in the register, so no sire or dam can be "
                                                 "added to it."),
                          mb::Exclamation, kNoRecordTitle);
        gAdd.clear();
        return Outcome::Ended;
    }
    gAddSireDam = sire ? QStringLiteral("Sire") : QStringLiteral("Dam");
    gSubjectName = child;
    gPicture.clear();
    editing::chartDialogs().horseDialog(&w);
    pointer::normal();
    gAddSireDam.clear();
    if (gCancel == QLatin1String("Yes")) {
        gCancel = QStringLiteral("No");
        gAdd.clear();
        return Outcome::Ended;
    }
    const QString name = gName;
    gName.clear();
    if (editing::nameTaken(database, name)) {
        services().msgBox(name + QStringLiteral(" already exists, use INSERT instead of ADD"), mb::Critical,
                          QStringLiteral("Duplicate Horse"));
    } else {
        QLineEdit* box = w.txt[size_t(index)];
        const QString before = box->text();
        box->setText(name);
        box->setCursorPosition(0);
        const editing::NewHorse horse = editing::newHorseFromGlobals(name);
        gReg.clear();
        bool added = false;
        try {
            added = editing::addParent(database, table, child, sire, horse);
        } catch (const db::DbError&) {
            box->setText(before);
            throw;
        }
        if (!added) {
            // Another copy renamed or deleted the child while the dialog was open: nothing was written,
            // and the refill shows the register as it now is.
            box->setText(before);
            editing::tellHorseGone(child);
        }
    }
    for (QString* value : {&gAdd, &gBreed, &gColor, &gOwner, &gHeight, &gMarkings, &gBirthdate, &gNickname,
                           &gAwards, &gSex, &gPicture})
        value->clear();
    return Outcome::Done;
}

Outcome replaceWithUnknown(int index, const QString& child) {
    db::Database database = records::openDatabase();
    db::Recordset table = database.openTable(records::kPedigree);
    table.setIndex(records::kProdogyIndex);
    if (!records::seekHorse(database, table, child)) {
        tellNoRecord(child);
        gUnknown.clear();
        return Outcome::Ended;
    }
    table.edit();
    table.setField(index % 2 == 0 ? QStringLiteral("sire") : QStringLiteral("dam"), records::kUnknown);
    table.update();
    table.close();
    database.close();
    gUnknown.clear();
    return Outcome::Done;
}

} // namespace

void MainWindow::txt_Click(int Index) {
    if (gChartMode == QLatin1String("Hypo"))
        return;
    dbcboInsertSire->hide();
    dbcboInsertDam->hide();
    QLineEdit* box = txt[size_t(Index)];
    const QString text = box->text();
    if (text.isEmpty())
        return;
    gBoxIndex = Index;
    FindIndex();
    const bool childIsMain = gChildIndex == chart::kMainBox;
    if (!childIsMain && txt[size_t(gChildIndex)]->text() == records::kUnknown && text == records::kUnknown)
        return;
    if (text != records::kUnknown) {
        gName = text;
        editing::chartDialogs().chooser(this);
    } else {
        gUnknown = records::kUnknown;
        editing::chartDialogs().chooser(this);
        gUnknown = QStringLiteral("Known");
    }
    if (gCancel == QLatin1String("Yes")) {
        gCancel = QStringLiteral("No");
        return;
    }
    // The child as the chart shows it once the chooser has closed (a Move has put a new main horse in).
    const QString child = childIsMain ? txtPed->text() : txt[size_t(gChildIndex)]->text();

    try {
        {
            db::Database database = records::openDatabase();
            db::Recordset table = database.openTable(records::kPedigree);
            table.setIndex(records::kProdogyIndex);
            Outcome outcome = Outcome::Done;
            if (gEdit == QLatin1String("Edit")) {
                outcome = editHorse(*this, database, table, text, false);
            } else if (gAdd == QLatin1String("Add")) {
                outcome = addParent(*this, database, table, Index, child);
            } else if (gDelete == QLatin1String("Delete")) {
                if (!confirmDeletion()) {
                    gDelete.clear();
                    outcome = Outcome::Ended;
                } else {
                    gDeleteFrom = QStringLiteral("txt");
                    const Written deleted = PedDelete();
                    gDelete.clear();
                    if (deleted == Written::Failed) {
                        resetActionFlags();
                        outcome = Outcome::Ended;
                    }
                }
            }
            table.close();
            database.close();
            if (outcome == Outcome::Ended)
                return;
        }
        if (gUnknown == QLatin1String("Yes") && replaceWithUnknown(Index, child) == Outcome::Ended)
            return;
    } catch (const db::DbError& e) {
        pointer::normal();
        showErrorBox(e.number(), e.description());
        resetActionFlags();
        return;
    }

    if (gInsert == QLatin1String("Insert")) {
        DataBoundList* list = Index % 2 == 0 ? dbcboInsertSire : dbcboInsertDam;
        list->move(box->pos());
        list->show();
        list->raise();
        gInsertIndex = Index;
        gInsert.clear();
        return;
    }
    Populate();
    CheckDups();
    LoadPic();
}

void MainWindow::txtPed_Click() {
    dbcboInsertSire->hide();
    dbcboInsertDam->hide();
    gName = txtPed->text();
    gPedClick = QStringLiteral("Yes");
    editing::chartDialogs().chooser(this);
    if (gCancel == QLatin1String("Yes")) {
        gCancel = QStringLiteral("No");
        gPedClick.clear();
        return;
    }
    gPedClick.clear();
    try {
        db::Database database = records::openDatabase();
        db::Recordset table = database.openTable(records::kPedigree);
        table.setIndex(records::kProdogyIndex);
        if (gEdit == QLatin1String("Edit") &&
            editHorse(*this, database, table, txtPed->text(), true) == Outcome::Ended)
            return;
        table.close();
        database.close();
    } catch (const db::DbError& e) {
        pointer::normal();
        showErrorBox(e.number(), e.description());
        resetActionFlags();
        return;
    }
    Populate();
    CheckDups();
    LoadPic();
    if (gDelete != QLatin1String("Delete"))
        return;
    if (!confirmDeletion()) {
        gDelete.clear();
        return;
    }
    gDeleteFrom = QStringLiteral("ped");
    const Written deleted = PedDelete();
    gDelete.clear();
    if (deleted == Written::Yes && lblPedTitle)
        lblPedTitle->setText(kNoHorseTitle);
    if (deleted == Written::HorseGone) {
        // Nothing was written; the refill shows the register as it now is.
        Populate();
        CheckDups();
        LoadPic();
    }
}
