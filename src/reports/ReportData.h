#pragma once

#include "reports/CheckedFile.h"
#include "reports/ReportLayout.h"

namespace reports {

// Runs the template's record source on the data file (opened with the program's connect string) and
// reads the columns that its data fields name. A template without a record source reads nothing.
// Raises ReportError naming the data file and the engine's reason.
RecordRows readRows(const Template& tmpl, const QString& dataFile);

// The report's rows cannot be kept in the folder named: the reason, in the user's words.
class SpoolError : public ReportError {
public:
    using ReportError::ReportError;
};

// The rows of a template's record source read once into a file of their own, so that every page laid
// out or printed from them shows the rows as they were when the report was made, whatever the data
// file holds by then, and so that a long report holds no more than a row or two in memory. The data
// file is opened read-only: a template's query can never write. The rows are kept in the user's cache
// folder, or in the temporary folder when the cache folder cannot take a file; the file has no name, so
// that it goes with the report whatever ends it. Raises ReportError, and SpoolError when the rows
// cannot be written.
class RowSpool : public RowSource {
public:
    RowSpool(const Template& tmpl, const QString& dataFile);

    qsizetype rowCount() const override { return count_; }
    QStringList columnNames() const override { return columns_; }
    QString value(int column, qsizetype row) const override;
    qint64 position(qsizetype row) const override;
    void seek(qsizetype row, qint64 position) const override;
    // The folder the rows are kept in; "" for a report that reads no columns.
    QString folder() const { return folder_; }

    // Keeps the rows as on a file system that cannot make a file without a name.
    static void setNamedFilesOnlyForTesting(bool named);
    // Called once the rows' file is made, before it is written (and, where it has a name, unlinked).
    static void setMadeHookForTesting(std::function<void()> hook);

private:
    void readRow() const;
    void open();
    [[noreturn]] void fail(const QString& reason) const;
    [[noreturn]] void failWrite() const;

    QStringList columns_;
    qsizetype count_ = 0;
    QString folder_;
    mutable CheckedFile file_;
    // The rows at hand: the current one and the one before it, with where each begins in the file.
    mutable qsizetype index_ = -1;
    mutable QStringList current_, previous_;
    mutable QByteArray bytes_;
    mutable qint64 currentAt_ = 0, previousAt_ = 0, nextAt_ = 0;
};

} // namespace reports
