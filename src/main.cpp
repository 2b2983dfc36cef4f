#include "chart/MainWindow.h"
#include "platform/RealServices.h"
#include "platform/Settings.h"
#include "reports/PrintCommands.h"
#include "startup/SplashWindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bloodlinery"));
    QApplication::setApplicationVersion(QStringLiteral(BLOODLINERY_VERSION));
    QApplication::setWindowIcon(QIcon(settings::programFile(QStringLiteral("\\bloodlinery.png"))));
    // The program ends when its main window unloads and no other window (the backup window) is shown.
    QApplication::setQuitOnLastWindowClosed(false);
    RealServices realServices;
    setServices(&realServices);
    reports::installPreviewOpener();
    installMainWindowShower();

    startSplash();
    return QApplication::exec();
}
