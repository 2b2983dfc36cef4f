// Runs the splash window's load once in the program folder BLOODLINERY_HOME, as the program does at
// start, and prints every message box it shows and the start-up's results, one line each. The crash
// tests run it with BLOODLINERY_KILL_AT naming the step at which it dies.

#include "platform/Services.h"
#include "shared/Globals.h"
#include "startup/Migration.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Answers OK to every box. Each line is flushed at once: a killed process keeps no buffer.
class PrintedServices : public Services {
public:
    int msgBox(const QString& text, int style, const QString&) override {
        print(QStringLiteral("box %1 %2").arg(style).arg(QString(text).replace(QLatin1Char('\n'), "\\n")));
        return mb::OK;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<long> chooseColor(long, const QString&) override { return std::nullopt; }
    void showHelp(const QString&) override {}
    bool startProgram(const QString&, const QStringList&) override { return false; }

    static void print(const QString& line) {
        std::fprintf(stdout, "%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PrintedServices printed;
    setServices(&printed);
    QString pathPed;
    startup::splashLoad(pathPed, [] { return 12000.0; });
    PrintedServices::print(QStringLiteral("layout %1").arg(gLayout));
    PrintedServices::print(QStringLiteral("backup %1").arg(gNewBackup));
    return 0;
}
