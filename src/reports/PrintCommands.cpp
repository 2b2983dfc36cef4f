#include "reports/PrintCommands.h"
#include "database/DbError.h"
#include "platform/Pointer.h"
#include "platform/Services.h"
#include "platform/Windows.h"
#include "reports/Form1aa.h"
#include "reports/PreviewHook.h"
#include "reports/PrintOptionsDialog.h"
#include "shared/Globals.h"

#include <QPointer>

namespace reports {

namespace {
const QString kPedigreeTitle = QStringLiteral("Pedigree");
const QString kSelectFirst = QStringLiteral("You must select a horse to print.");
} // namespace

void showPrintOptions(QWidget* mainWindow) {
    openFrmPrint(mainWindow);
}

void installPreviewOpener() {
    setPreviewOpener([] {
        showPreview(
            windows::find(gLayout == QLatin1String("L") ? QStringLiteral("form1") : QStringLiteral("form2")));
    });
}

void showPreview(QWidget* mainWindow) {
    QPointer<Form1aa> preview = new Form1aa(mainWindow);
    preview->exec();
    delete preview.data(); // also when the program's exit has already asked for its deletion
}

void printPedigree(QWidget* mainWindow, const ChartSelection& selection) {
    if (!horseSelected(selection)) {
        services().msgBox(kSelectFirst, mb::Exclamation, kPedigreeTitle);
        return;
    }
    if (const QWidget* options = windows::find(QStringLiteral("frmPrint")); options && options->isVisible())
        return;
    showPrintOptions(mainWindow);
}

void printList(QWidget* mainWindow) {
    pointer::hourglass();
    gReportTemplate = kHorseList;
    showPreview(mainWindow);
    pointer::normal();
}

void printProgeny(QWidget* mainWindow, const ChartSelection& selection) {
    if (selection.hypothetical) {
        services().msgBox(QStringLiteral("There are no progeny for a hypothetical horse."), mb::Exclamation,
                          kPedigreeTitle);
        return;
    }
    if (!horseSelected(selection)) {
        services().msgBox(kSelectFirst, mb::Exclamation, kPedigreeTitle);
        return;
    }
    pointer::hourglass();
    Progeny progeny;
    try {
        progeny = collectProgeny(selection.mainText);
    } catch (const db::DbError& e) {
        pointer::normal();
        showErrorBox(e.number(), e.description());
        return;
    }
    gReportTemplate = progeny.templateName;
    if (progeny.count == 0) {
        services().msgBox(QStringLiteral("There are no progeny for ") + selection.mainText, mb::Exclamation,
                          QStringLiteral("No Records"));
        pointer::normal();
        gReportTemplate.clear();
        return;
    }
    showPreview(mainWindow);
    pointer::normal();
}

} // namespace reports
