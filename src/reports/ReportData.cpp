#include "reports/ReportData.h"
#include "database/PasswordSetting.h"
#include "database/Records.h"
#include "platform/HiddenTemporary.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace reports {

namespace {

// The columns that the template's data fields name, each once.
QStringList dataColumns(const Template& tmpl) {
    QStringList columns;
    for (const Section& section : tmpl.sections) {
        for (const Field& field : section.fields) {
            if (field.kind == FieldKind::Data && !columns.contains(field.column, Qt::CaseInsensitive))
                columns << field.column;
        }
    }
    return columns;
}

// Reads the record source's rows, a row at a time, on a connection that cannot write.
void eachRow(const Template& tmpl, const QString& dataFile, const QStringList& columns,
             const std::function<void(const QStringList&)>& take) {
    try {
        db::Database database =
            db::Database::open(dataFile, settings::connectString(), db::Database::Access::ReadOnly);
        database.readColumns(tmpl.recordSource, columns, {}, take);
        database.close();
    } catch (const db::DbError& e) {
        if (e.number() == db::ErrReadOnly)
            throw ReportError(
                dataFile,
                QStringLiteral("the report's query would change the register; a report only reads."));
        throw ReportError(dataFile, e.description());
    }
}

// The temporary folder as TMPDIR names it, also one that does not exist (the toolkit gives "" for it,
// which would stand for the root folder), so that the message names it.
QString temporaryFolder() {
    const QString found = QDir::tempPath();
    if (!found.isEmpty())
        return found;
    const QString named = QDir::cleanPath(qEnvironmentVariable("TMPDIR"));
    return named.isEmpty() || named == QLatin1String(".") ? QStringLiteral("/tmp") : named;
}

// Folders on disk rather than a temporary folder that may live in memory: a long list's rows run to
// hundreds of megabytes. The temporary folder when the cache folder cannot be made.
QStringList spoolFolders() {
    QStringList folders;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache))
        folders << cache;
    folders << temporaryFolder();
    return folders;
}

const QByteArray kRowsName = QByteArrayLiteral("bloodlinery-rows");
bool namedRowsOnly = false;
std::function<void()> rowsMadeHook;

// A file without a name in `folder`, or -1 with errno set. Made so where the file system can, so that
// no name is left behind whatever ends the report; elsewhere under a hidden name, locked from the start
// and removed at once, whose file the next report removes when this one is killed before that.
int unnamedFile(const QByteArray& folder) {
    if (!namedRowsOnly) {
        const int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (rowsMadeHook)
                rowsMadeHook();
            return fd;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return -1;
    }
    hiddentemp::removeAbandoned(folder, kRowsName);
    int fd = -1;
    int error = 0;
    {
        const hiddentemp::TemporaryFile named = hiddentemp::TemporaryFile::create(folder, kRowsName);
        if (named.fd() < 0) {
            errno = named.error();
            return -1;
        }
        if (rowsMadeHook)
            rowsMadeHook();
        fd = ::fcntl(named.fd(), F_DUPFD_CLOEXEC, 0);
        error = errno;
    } // the name goes here
    errno = error;
    return fd;
}

} // namespace

RecordRows readRows(const Template& tmpl, const QString& dataFile) {
    RecordRows rows;
    if (tmpl.recordSource.isEmpty())
        return rows;
    rows.columns = dataColumns(tmpl);
    rows.values.resize(rows.columns.size());
    eachRow(tmpl, dataFile, rows.columns, [&rows](const QStringList& row) {
        for (qsizetype i = 0; i < row.size(); ++i)
            rows.values[i].append(row[i]);
        ++rows.count;
    });
    return rows;
}

RowSpool::RowSpool(const Template& tmpl, const QString& dataFile) {
    if (tmpl.recordSource.isEmpty())
        return;
    columns_ = dataColumns(tmpl);
    if (!columns_.isEmpty())
        open();
    // Each value as its length in bytes and its UTF-8 text, a row's values in column order.
    QByteArray buffer;
    constexpr qsizetype kChunk = 1 << 20;
    auto flush = [&] {
        if (!buffer.isEmpty() && file_.write(buffer) != buffer.size())
            failWrite();
        buffer.clear();
    };
    eachRow(tmpl, dataFile, columns_, [&](const QStringList& row) {
        for (const QString& text : row) {
            const QByteArray bytes = text.toUtf8();
            const qint32 length = qint32(bytes.size());
            buffer.append(reinterpret_cast<const char*>(&length), sizeof length);
            buffer.append(bytes);
        }
        ++count_;
        if (buffer.size() >= kChunk)
            flush();
    });
    flush();
    if (!columns_.isEmpty() && !file_.flushChecked())
        failWrite();
    seek(0, 0);
}

// The first folder that takes a new file; the one tried last is named when none does.
void RowSpool::open() {
    int error = 0;
    for (const QString& folder : spoolFolders()) {
        folder_ = folder;
        const int fd = unnamedFile(QFile::encodeName(folder));
        if (fd < 0) {
            error = errno;
            continue;
        }
        if (file_.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle))
            return;
        error = errno;
    }
    throw SpoolError(QDir::toNativeSeparators(folder_),
                     writeFailure(error, QString::fromLocal8Bit(std::strerror(error))));
}

void RowSpool::setNamedFilesOnlyForTesting(bool named) {
    namedRowsOnly = named;
}

void RowSpool::setMadeHookForTesting(std::function<void()> hook) {
    rowsMadeHook = std::move(hook);
}

void RowSpool::fail(const QString& reason) const {
    throw SpoolError(QDir::toNativeSeparators(folder_),
                     QStringLiteral("they cannot be read back (%1).").arg(reason));
}

void RowSpool::failWrite() const {
    throw SpoolError(QDir::toNativeSeparators(folder_), writeFailure(file_.failure(), file_.errorString()));
}

void RowSpool::readRow() const {
    if (!file_.isOpen()) // no columns: every row is empty
        return;
    previous_ = std::move(current_);
    previousAt_ = currentAt_;
    currentAt_ = nextAt_;
    current_ = QStringList();
    current_.reserve(columns_.size());
    for (qsizetype c = 0; c < columns_.size(); ++c) {
        qint32 length = 0;
        if (file_.read(reinterpret_cast<char*>(&length), sizeof length) != sizeof length || length < 0)
            fail(file_.errorString());
        bytes_.resize(length);
        if (file_.read(bytes_.data(), length) != length)
            fail(file_.errorString());
        current_ << QString::fromUtf8(bytes_);
    }
    nextAt_ = file_.pos();
}

QString RowSpool::value(int column, qsizetype row) const {
    while (index_ < row) {
        readRow();
        ++index_;
    }
    const QStringList& values = row == index_ ? current_ : previous_;
    return column < values.size() ? values.at(column) : QString();
}

qint64 RowSpool::position(qsizetype row) const {
    if (row == index_)
        return currentAt_;
    return row < index_ ? previousAt_ : nextAt_;
}

void RowSpool::seek(qsizetype row, qint64 position) const {
    index_ = row - 1;
    nextAt_ = position;
    current_.clear();
    previous_.clear();
    if (file_.isOpen() && !file_.seek(position))
        fail(file_.errorString());
}

} // namespace reports
