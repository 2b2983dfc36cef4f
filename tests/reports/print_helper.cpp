// Prints a report to PDF as Print does where no printer is installed (data file, template) and stops
// at a moment the test names, saying so on a line of its own:
//   writing  the first piece of the PDF is written: waits there until the test kills it;
//   rows     the report's rows file is made: waits there until the test kills it;
//   naming   on a file system like FAT, the PDF's name is found free: waits there until killed;
//   made     the PDF's temporary file is made, before its lock: goes on at a line on its input, and
//            prints "saved" and the PDF's path when the print has finished.
// A further "fat" prints as on a file system without second names or the no-replace rename, and
// "named-rows" keeps the rows as on one that cannot make a file without a name.

#include "platform/HiddenTemporary.h"
#include "reports/ReportControl.h"
#include "reports/ReportData.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void stopHere(const char* at) {
    std::printf("%s\n", at);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bloodlinery")); // the program's cache folder
    if (argc < 3)
        return 2;
    const QByteArray stop = argc > 3 ? QByteArray(argv[3]) : QByteArray("writing");
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "fat") == 0)
            hiddentemp::setPlainRenameOnlyForTesting(true);
        else if (std::strcmp(argv[i], "named-rows") == 0)
            reports::RowSpool::setNamedFilesOnlyForTesting(true);
    }
    reports::ReportControl::setPdfOnlyForTesting(true);
    if (stop == "rows")
        reports::RowSpool::setMadeHookForTesting([] { stopHere("rows"); });
    try {
        reports::ReportControl control;
        control.setDataFile(QString::fromLocal8Bit(argv[1]));
        control.setTemplateFile(QString::fromLocal8Bit(argv[2]));
        control.Render();
        if (stop == "writing")
            reports::ReportControl::setPdfWriteHookForTesting([](const QString&) { stopHere("writing"); });
        bool paused = false;
        hiddentemp::setStepHookForTesting([&](hiddentemp::Step step) {
            if (step == hiddentemp::Step::Naming && stop == "naming")
                stopHere("naming");
            if (step == hiddentemp::Step::Made && stop == "made" && !paused) {
                paused = true;
                std::printf("made\n");
                std::fflush(stdout);
                char line[16];
                if (!std::fgets(line, sizeof line, stdin))
                    ::_exit(3);
            }
        });
        control.setOutputTarget(1);
        control.Render();
        std::printf("saved %s\n", qPrintable(control.lastPdfFile()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
