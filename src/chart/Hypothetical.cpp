// Hypothetical Matings: the chart of a foal of a chosen sire and dam, drawn from the two pickers and
// never stored.

#include "chart/ChartTexts.h"
#include "chart/ControlColors.h"
#include "chart/MainWindow.h"
#include "chart/Repeats.h"
#include "database/Records.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "platform/Services.h"
#include "shared/Globals.h"

#include <QLabel>
#include <QLineEdit>

using chart::kSelectAHorse;

// Both pickers get the same six connections, each signal to that picker's own handler. The insert
// lists are wired elsewhere.
void MainWindow::connectPickers() {
    connect(dbcboSire, &DataBoundList::changed, this, &MainWindow::dbcboSire_Change);
    connect(dbcboSire, &DataBoundList::clicked, this, &MainWindow::dbcboSire_Click);
    connect(dbcboSire, &DataBoundList::keyDown, this, &MainWindow::dbcboSire_KeyDown);
    connect(dbcboSire, &DataBoundList::keyPress, this, &MainWindow::dbcboSire_KeyPress);
    connect(dbcboSire, &DataBoundList::mouseDown, this, &MainWindow::dbcboSire_MouseDown);
    connect(dbcboSire, &DataBoundList::mouseMoved, this, &MainWindow::dbcboSire_MouseMove);
    connect(dbcboDam, &DataBoundList::changed, this, &MainWindow::dbcboDam_Change);
    connect(dbcboDam, &DataBoundList::clicked, this, &MainWindow::dbcboDam_Click);
    connect(dbcboDam, &DataBoundList::keyDown, this, &MainWindow::dbcboDam_KeyDown);
    connect(dbcboDam, &DataBoundList::keyPress, this, &MainWindow::dbcboDam_KeyPress);
    connect(dbcboDam, &DataBoundList::mouseDown, this, &MainWindow::dbcboDam_MouseDown);
    connect(dbcboDam, &DataBoundList::mouseMoved, this, &MainWindow::dbcboDam_MouseMove);
}

void MainWindow::mnuHypo_Click() {
    try {
        db::Database database = records::openDatabase();
        db::Recordset table = database.openTable(records::kPedigree);
        // bof on a fresh open means the table has no rows. The picker is hidden and a message
        // shown, and the method returns before the mode, the boxes or the title change.
        if (table.bof()) {
            dbcboSire->hide();
            services().msgBox(QStringLiteral("There are no Pedigrees entered. Use ADD icon"), mb::Exclamation,
                              QStringLiteral("No Pedigree records"));
            if (lblPedTitle)
                lblPedTitle->setText(QStringLiteral("There are no horses entered, use the add icon."));
            table.close();
            database.close();
            return;
        }

        // The hypothetical horse has no record: an empty main box draws the chart from the pickers.
        setMainText(QString());
        if (lblPedTitle) {
            QFont font = lblPedTitle->font();
            font.setPointSize(24);
            lblPedTitle->setFont(font);
        }
        // Every chart box goes back to the screen colour, dropping any repeat marks left by the
        // previous chart.
        for (QLineEdit* box : txt)
            chart::setBackColor(box, gScreenColor);
        for (QLineEdit* box : Text1)
            setBoxText(box, QString());
        txtPed->hide();
        if (lblPedTitle)
            lblPedTitle->setText(QStringLiteral("Pedigree of Hypothetical Horse"));
        dbcboSire->show();
        // Each picker shows the prompt text until a horse is chosen. Those texts reach chartCells
        // as sirePicker and damPicker.
        dbcboSire->setText(kSelectAHorse);
        dbcboDam->show();
        dbcboDam->setText(kSelectAHorse);
        lblhypo->show();
        // The third registration box is shown and cleared for the mating, and the main horse's
        // picker is hidden.
        Text1[2]->show();
        setBoxText(Text1[2], QString());
        DBCombo1->hide();
        // The prompts' fills above wrote into the boxes; the mating starts from an empty chart.
        for (QLineEdit* box : txt)
            setBoxText(box, QString());
        // Populate reads this mode: while it is "Hypo" and the main box is empty, parents without
        // a record stay empty instead of "Unknown".
        gChartMode = QStringLiteral("Hypo");
        gPicturePath = records::kUnknown;
        table.close();
        database.close();
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
    }
}

// The picker's data source is refreshed first. A database error shows its box and returns before
// the list itself is refreshed or any colour changes.
void MainWindow::pickerClick(DataBoundList* picker) {
    try {
        picker->dataSource()->Refresh();
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
        return;
    }
    picker->Refresh();

    // Boxes from index 2 on return to the screen colour even when the sire box is still empty.
    for (size_t i = 2; i < txt.size(); ++i)
        chart::setBackColor(txt[i], gScreenColor);
    // Until the sire is chosen there is nothing on his side to compare.
    if (txt[2]->text().isEmpty())
        return;
    // Every box's text is copied and every box is reset. Only the boxes that repeatedBoxes marks
    // get the repeat colour, and when it returns nothing all keep the screen colour.
    std::array<QString, 30> names;
    for (size_t i = 0; i < txt.size(); ++i) {
        names[i] = txt[i]->text();
        chart::setBackColor(txt[i], gScreenColor);
    }
    if (const std::optional<std::array<bool, 30>> repeated = chart::repeatedBoxes(names)) {
        for (size_t i = 0; i < txt.size(); ++i) {
            if ((*repeated)[i])
                chart::setBackColor(txt[i], colors::kRepeat);
        }
    }
}

// Either picker's change refills the chart, since chartCells takes the pickers' texts into the
// fill.
void MainWindow::dbcboSire_Change() {
    Populate();
}

void MainWindow::dbcboSire_Click(int) {
    pickerClick(dbcboSire);
}

// The key code is overwritten with 0 through the pointer the signal passes. The key-press handlers
// do the same with the character.
void MainWindow::dbcboSire_KeyDown(int* keyCode, int) {
    *keyCode = 0;
}

void MainWindow::dbcboSire_KeyPress(int* keyAscii) {
    *keyAscii = 0;
}

void MainWindow::dbcboSire_MouseDown(int button, int, int, int) {
    // The picker's flag records whether this press came with button value 2.
    dbcboSire->RightButtonFlag = button == 2;
}

void MainWindow::dbcboSire_MouseMove(int, int, int, int) {
    // The picker's text goes to showAwards with no empty or "Unknown" check, unlike the chart
    // boxes. A text with no record shows an empty awards label.
    showAwards(dbcboSire->text());
}

void MainWindow::dbcboDam_Change() {
    Populate();
}

void MainWindow::dbcboDam_Click(int) {
    pickerClick(dbcboDam);
}

void MainWindow::dbcboDam_KeyDown(int* keyCode, int) {
    *keyCode = 0;
}

void MainWindow::dbcboDam_KeyPress(int* keyAscii) {
    *keyAscii = 0;
}

void MainWindow::dbcboDam_MouseDown(int button, int, int, int) {
    dbcboDam->RightButtonFlag = button == 2;
}

void MainWindow::dbcboDam_MouseMove(int, int, int, int) {
    // Hovering over the dam picker acts the same way as over the sire picker.
    showAwards(dbcboDam->text());
}
