#include "chart/MainWindow.h"
#include "platform/DataSource.h"
#include "platform/Windows.h"
#include "shared/Globals.h"
#include "startup/Binding.h"

#include <QCloseEvent>

namespace {
const QString kLargeName = QStringLiteral("form1");
const QString kSmallName = QStringLiteral("form2");
} // namespace

MainWindow::MainWindow(bool large, QWidget* parent)
    : QMainWindow(parent), datAuto(new DataSource(this)), datSire(new DataSource(this)), datDam(new DataSource(this)),
      large_(large) {
    setObjectName(large ? kLargeName : kSmallName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bloodlinery for Windows 95/98/NT"));
    datAuto->Caption = QStringLiteral("Auto");
    datAuto->RecordSource = QStringLiteral("SELECT * FROM Pedigree WHERE prodogy < 'zzzzz' ORDER BY prodogy");
    datSire->Caption = QStringLiteral("Sire");
    datSire->RecordSource = QStringLiteral(
        "SELECT sire FROM Pedigree WHERE sire > '' AND sire <> 'Unknown' GROUP BY sire ORDER BY sire");
    datDam->Caption = QStringLiteral("dam");
    datDam->RecordSource =
        QStringLiteral("SELECT dam FROM Pedigree WHERE dam > '' AND dam <> 'Unknown' GROUP BY dam ORDER BY dam");
}

void MainWindow::Form_Load() {
    windows::unload(windows::find(QStringLiteral("frmSplash")));
    const WindowSources sources{datAuto, datSire, datDam};
    if (large_)
        BindLargeWindow(sources);
    else
        BindSmallWindow(sources);
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    windows::unloadAllBut(this);
    event->accept();
    windows::quitWhenNoWindowShown();
}

MainWindow* mainWindow() {
    return qobject_cast<MainWindow*>(windows::find(gLayout == QLatin1String("L") ? kLargeName : kSmallName));
}

MainWindow* showMainWindow() {
    MainWindow* window = mainWindow();
    if (!window)
        window = new MainWindow(gLayout == QLatin1String("L"));
    window->showMaximized();
    return window;
}
