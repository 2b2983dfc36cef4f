// Screen and text colours: the Customize commands and their application to the window's controls.

#include "chart/ChartTexts.h"
#include "chart/ControlColors.h"
#include "chart/MainWindow.h"
#include "database/Records.h"
#include "platform/DataBoundList.h"
#include "platform/Pointer.h"
#include "platform/Services.h"
#include "shared/Globals.h"

#include <QLabel>
#include <QLineEdit>

using chart::kAddNewHorse;
using chart::kSelectAHorse;

// Paints gScreenColor onto the client area, info panel, chart surface, labels, boxes and the five
// data-bound lists, with the hourglass shown for the whole call; Label is walked from index 1, so
// Label[0] keeps its own background.
void MainWindow::ChangeColor() {
    const pointer::Hourglass hourglass;
    const long colour = gScreenColor;
    chart::setBackColor(client_, colour);
    chart::setBackColor(infoPanel, colour);
    // The chart surface can be the client itself, which has already been coloured just above.
    if (chartSurface != client_)
        chart::setBackColor(chartSurface, colour);
    for (QLabel* value : lblInfo)
        chart::setBackColor(value, colour);
    chart::setBackColor(lblAwards, colour);
    for (size_t i = 1; i < Label.size(); ++i)
        chart::setBackColor(Label[i], colour);
    // lblPedTitle can be null, so it is coloured only when present.
    if (lblPedTitle)
        chart::setBackColor(lblPedTitle, colour);
    for (QLineEdit* box : txt)
        chart::setBackColor(box, colour);
    for (QLineEdit* box : Text1)
        chart::setBackColor(box, colour);
    chart::setBackColor(txtPed, colour);
    for (DataBoundList* list : {dbcboInsertSire, dbcboInsertDam, dbcboSire, dbcboDam, DBCombo1})
        list->setBackColor(colour);
    chart::setBackColor(lblhypo, colour);
}

// Covers the same labels, boxes and lists as ChangeColor, but not the client, info panel or chart
// surface, which show no text of their own.
void MainWindow::ChangeTextColor() {
    const long colour = gTextColor;
    for (QLabel* value : lblInfo)
        chart::setForeColor(value, colour);
    chart::setForeColor(lblAwards, colour);
    for (size_t i = 1; i < Label.size(); ++i)
        chart::setForeColor(Label[i], colour);
    if (lblPedTitle)
        chart::setForeColor(lblPedTitle, colour);
    for (QLineEdit* box : txt)
        chart::setForeColor(box, colour);
    for (QLineEdit* box : Text1)
        chart::setForeColor(box, colour);
    chart::setForeColor(txtPed, colour);
    for (DataBoundList* list : {dbcboInsertSire, dbcboInsertDam, dbcboSire, dbcboDam, DBCombo1})
        list->setForeColor(colour);
    chart::setForeColor(lblhypo, colour);
}

namespace {

const QString kSelectAColor = QStringLiteral("Select a Color");

// What the colour dialog gives when nothing was chosen: the system colour of button text, or black.
bool noScreenColour(long colour) {
    return colour == 0 || quint32(colour) == 0x80000012u;
}

// Edits the options table's current row; an invalid QVariant leaves that field as stored, so one
// call can write either colour or both in one update. A db::DbError is not caught here and reaches
// the menu handler that called it.
void storeColours(const QVariant& screen, const QVariant& text) {
    db::Database database = records::openDatabase();
    db::Recordset options = database.openTable(records::kOptions);
    options.edit();
    if (screen.isValid())
        options.setField(QStringLiteral("Color"), screen);
    if (text.isValid())
        options.setField(QStringLiteral("textcolor"), text);
    options.update();
    options.close();
    database.close();
}

} // namespace

// A cancelled dialog, or a result that noScreenColour rejects, leaves the screen colour and the
// stored options as they were.
void MainWindow::mnuColor_Click() {
    const std::optional<long> chosen = services().chooseColor(gScreenColor, kSelectAColor);
    if (!chosen || noScreenColour(*chosen))
        return;
    gScreenColor = *chosen;
    try {
        storeColours(QVariant::fromValue(qint64(gScreenColor)), QVariant());
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
        return;
    }
    // The controls are recoloured only after the store succeeds; on a database error the handler
    // shows the error box and returns before this.
    ChangeColor();
    CheckDups();
}

void MainWindow::mnuTextColor_Click() {
    // Any colour is taken, black too; a cancelled dialog gives none, and the text colour stays.
    const std::optional<long> chosen = services().chooseColor(gTextColor, kSelectAColor);
    if (!chosen)
        return;
    gTextColor = *chosen;
    try {
        storeColours(QVariant(), QVariant::fromValue(qint64(gTextColor)));
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
        return;
    }
    ChangeTextColor();
    CheckDups();
}

// Both defaults go to the options row as text strings in one update, while the globals take the
// colors:: constants; both colours are then repainted.
void MainWindow::mnuReSet_Click() {
    gScreenColor = colors::kDefaultScreen;
    gTextColor = colors::kDefaultText;
    try {
        storeColours(QStringLiteral("12632256"), QStringLiteral("0"));
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
        return;
    }
    ChangeColor();
    ChangeTextColor();
    CheckDups();
}
