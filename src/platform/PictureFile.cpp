#include "platform/PictureFile.h"

#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pictures {

namespace {

// Opens `file` on the regular file at `path` for reading, or fails. Opened without waiting and judged
// by what was opened, not by the name: a pipe would block an ordinary open until some program writes
// to it, and the name could change between a look and the open.
bool openRegular(QFile& file, const QString& path) {
    if (path.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

QImage read(const QString& path) {
    QFile file;
    if (!openRegular(file, path))
        return QImage();
    QImageReader reader(&file);
    return reader.read();
}

bool copy(const QString& from, const QString& to) {
    QFile source;
    if (!openRegular(source, from))
        return false;
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    char buffer[65536];
    for (;;) {
        const qint64 got = source.read(buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0 || target.write(buffer, got) != got) {
            target.remove();
            return false;
        }
    }
    if (!target.flush()) {
        target.remove();
        return false;
    }
    target.close();
    if (target.error() != QFileDevice::NoError) {
        target.remove();
        return false;
    }
    return true;
}

} // namespace pictures
