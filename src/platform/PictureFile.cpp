#include "platform/PictureFile.h"

#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pictures {

QImage read(const QString& path) {
    if (path.isEmpty())
        return QImage();
    // Opened without waiting and judged by what was opened, not by the name: a pipe would block an
    // ordinary open until some program writes to it, and the name could change between a look and
    // the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return QImage();
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return QImage();
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QImage();
    }
    QImageReader reader(&file);
    return reader.read();
}

} // namespace pictures
