#pragma once

#include "database/DbError.h"
#include "database/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace db {

class Connection;

// An open database file. Opens are shared and read-write; many connections to one file may be open
// at once, and none holds a lock between calls.
class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    enum class Access { ReadWrite, ReadOnly };
    // Opens an existing file (an open never creates one) whose password matches the connect string's
    // ";pwd=" value. Raises ErrFileNotFound, ErrWrongPassword or ErrUnrecognizedFormat. A read-only
    // open refuses every statement that would write.
    static Database open(const QString& path, const QString& connect, Access access = Access::ReadWrite);

    // A table record set, standing on the first row (in stored order until an index is set).
    Recordset openTable(const QString& table);
    // A query record set over a fixed statement with its values as parameters.
    Recordset openQuery(const QString& sql, const QVariantList& values = {});
    // Reads the named columns of a query's rows as text (no value reads as ""), without keeping the
    // other columns: for long lists. Raises ErrFieldNotFound for a column the query lacks.
    QList<QStringList> readColumns(const QString& sql, const QStringList& columns,
                                   const QVariantList& values = {});
    // The distinct texts of a table's column in the column's order, compared by its collation (one text
    // for each group of equal ones: the first stored), no value and "" left out. With an index on the
    // column each text is one seek past the one before, so the cost follows the texts, not the rows.
    QStringList readDistinct(const QString& table, const QString& column);
    // The same a row at a time, for rows too many to hold.
    void readColumns(const QString& sql, const QStringList& columns, const QVariantList& values,
                     const std::function<void(const QStringList& row)>& take);
    // Runs a statement with its values as parameters; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& values = {});

    // Atomic edits of many rows; the design uses none, the mended edits do.
    void beginTrans();
    void commitTrans();
    void rollback();
    // One read of the file across many short lookups (a chart's names), which then share one lock of the
    // file instead of taking it each. It must end before the handler returns: a write of another
    // connection waits for its end.
    void beginRead();
    void endRead();

    void close();
    bool isOpen() const;
    QString path() const;

private:
    std::shared_ptr<Connection> connection_;
};

// The password of a connect string ";pwd=secret" (the key in any letter case).
QString passwordFromConnect(const QString& connect);

} // namespace db
