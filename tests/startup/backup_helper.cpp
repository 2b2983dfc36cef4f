// Copies a database file as the backup does (source, target) and stops after its first piece: it prints
// "copying" and waits there until the test kills it, with its temporary copy half written.

#include "startup/FileCopy.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    try {
        filecopy::copyDatabase(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                               [](int fd, const char* data, size_t size) {
                                   const ssize_t put = ::write(fd, data, size);
                                   std::printf("copying\n");
                                   std::fflush(stdout);
                                   for (;;)
                                       ::pause();
                                   return put;
                               });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
