// Runs the splash window's load once in the program folder BLOODLINERY_HOME, as the program does at
// start, and prints every message box it shows and the start-up's results, one line each, and the
// number of writes it made to its files. The crash tests run it with BLOODLINERY_KILL_AT naming the step
// at which it dies, or with BLOODLINERY_KILL_AT_WRITE=N: it dies at its N-th write, before making it.

#include "platform/Services.h"
#include "shared/Globals.h"
#include "startup/Migration.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <sqlite3.h>
#include <sys/types.h>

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

// The engine's writes, counted where it makes them: its calls of the system's write, truncate and
// delete (a change is committed by deleting its journal).
long gWrites = 0;
long gKillAtWrite = 0;

void beforeWrite() {
    if (++gWrites == gKillAtWrite)
        std::raise(SIGKILL);
}

using PWrite = ssize_t (*)(int, const void*, size_t, off_t);
using Write = ssize_t (*)(int, const void*, size_t);
using Truncate = int (*)(int, off_t);
using Unlink = int (*)(const char*);
PWrite realPwrite = nullptr;
PWrite realPwrite64 = nullptr;
Write realWrite = nullptr;
Truncate realTruncate = nullptr;
Unlink realUnlink = nullptr;

template <typename F> void wrap(sqlite3_vfs* vfs, const char* name, F& real, F counting) {
    real = reinterpret_cast<F>(vfs->xGetSystemCall(vfs, name));
    if (real)
        vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(counting));
}

void countWrites() {
    gKillAtWrite = qEnvironmentVariableIntValue("BLOODLINERY_KILL_AT_WRITE");
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    wrap<PWrite>(vfs, "pwrite", realPwrite, [](int fd, const void* buf, size_t n, off_t at) {
        beforeWrite();
        return realPwrite(fd, buf, n, at);
    });
    wrap<PWrite>(vfs, "pwrite64", realPwrite64, [](int fd, const void* buf, size_t n, off_t at) {
        beforeWrite();
        return realPwrite64(fd, buf, n, at);
    });
    wrap<Write>(vfs, "write", realWrite, [](int fd, const void* buf, size_t n) {
        beforeWrite();
        return realWrite(fd, buf, n);
    });
    wrap<Truncate>(vfs, "ftruncate", realTruncate, [](int fd, off_t size) {
        beforeWrite();
        return realTruncate(fd, size);
    });
    wrap<Unlink>(vfs, "unlink", realUnlink, [](const char* path) {
        beforeWrite();
        return realUnlink(path);
    });
}

} // namespace

int main(int argc, char** argv) {
    countWrites();
    QCoreApplication app(argc, argv);
    PrintedServices printed;
    setServices(&printed);
    QString pathPed;
    startup::splashLoad(pathPed, [] { return 12000.0; });
    PrintedServices::print(QStringLiteral("layout %1").arg(gLayout));
    PrintedServices::print(QStringLiteral("backup %1").arg(gNewBackup));
    PrintedServices::print(QStringLiteral("writes %1").arg(gWrites));
    return 0;
}
