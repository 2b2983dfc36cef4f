#pragma once

#include <QImage>
#include <QString>

namespace pictures {

// The picture stored in the file at `path`, by its content, through Qt's image readers. A null image
// when the path names no regular file (missing, a folder, a named pipe, a device) or the file holds
// no picture Qt can read. Never waits on the file: a pipe without a writer is no picture either.
QImage read(const QString& path);

// Copies the file at `from` to the new file `to`, as long as `from` is a regular file (or a link to
// one), with the same guard as read: never waits on a pipe or a device. False when nothing was copied;
// a partial copy is removed.
bool copy(const QString& from, const QString& to);

} // namespace pictures
