// Prints a report to PDF as Print does where no printer is installed (data file, template) and stops
// after the first piece of the PDF is written: it prints "writing" and waits there until the test kills
// it, with its temporary file half written.

#include "reports/ReportControl.h"

#include <QApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    reports::ReportControl::setPdfOnlyForTesting(true);
    reports::ReportControl::setPdfWriteHookForTesting([](const QString&) {
        std::printf("writing\n");
        std::fflush(stdout);
        for (;;)
            ::pause();
    });
    try {
        reports::ReportControl control;
        control.setDataFile(QString::fromLocal8Bit(argv[1]));
        control.setTemplateFile(QString::fromLocal8Bit(argv[2]));
        control.Render();
        control.setOutputTarget(1);
        control.Render();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
