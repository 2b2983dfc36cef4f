#include "reports/PrintCommands.h"
#include "database/DbError.h"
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

// The main window's own pointer, not the screen's: the hourglass over the main window alone, so that
// the preview opened from it keeps the normal arrow while the user pages, zooms and prints. Normal
// again however the command ends, also when the program's exit has taken the window meanwhile.
class MainWindowHourglass {
public:
    explicit MainWindowHourglass(QWidget* mainWindow) : window_(mainWindow) {
        if (window_)
            window_->setCursor(Qt::WaitCursor);
    }
    ~MainWindowHourglass() { normal(); }
    MainWindowHourglass(const MainWindowHourglass&) = delete;
    MainWindowHourglass& operator=(const MainWindowHourglass&) = delete;
    void normal() {
        if (window_)
            window_->unsetCursor();
        window_.clear();
    }

private:
    QPointer<QWidget> window_;
};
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
    MainWindowHourglass hourglass(mainWindow);
    gReportTemplate = kHorseList;
    showPreview(mainWindow);
    hourglass.normal();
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
    MainWindowHourglass hourglass(mainWindow);
    Progeny progeny;
    try {
        progeny = collectProgeny(selection.mainText);
    } catch (const db::DbError& e) {
        hourglass.normal();
        showErrorBox(e.number(), e.description());
        return;
    }
    gReportTemplate = progeny.templateName;
    if (progeny.count == 0) {
        services().msgBox(QStringLiteral("There are no progeny for ") + selection.mainText, mb::Exclamation,
                          QStringLiteral("No Records"));
        hourglass.normal();
        gReportTemplate.clear();
        return;
    }
    showPreview(mainWindow);
    hourglass.normal();
}

} // namespace reports
