#pragma once

#include "database/DbError.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Connection;

// A prepared statement borrowed from the connection's cache; it is reset when it goes out of scope, so
// no statement stays unfinished (and no read transaction stays open) between calls.
class Statement {
public:
    Statement(Connection& connection, sqlite3_stmt* stmt) : connection_(&connection), stmt_(stmt) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    void bind(const QVariantList& values);
    void bind(int position, const QVariant& value);
    bool step(); // true while a row is available
    int columnCount() const;
    QString columnName(int column) const;
    QVariant column(int column) const;
    qint64 columnInt(int column) const;
    QString text(int column) const; // no value reads as ""
    // The stored value as SQLite holds it, valid until the next step or reset.
    int columnType(int column) const;
    double columnDouble(int column) const;
    QByteArrayView columnBytes(int column) const; // of a text or a blob

private:
    Connection* connection_;
    sqlite3_stmt* stmt_;
};

// One open connection to a database file; shared by the Database handle and its record sets.
class Connection {
public:
    Connection(sqlite3* handle, QString path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    void close();
    void ensureOpen() const;
    const QString& path() const { return path_; }
    sqlite3* handle() const { return handle_; }

    Statement prepare(const QString& sql);
    // Runs a statement that returns no rows; returns the number of rows changed.
    int run(const QString& sql, const QVariantList& values = {});

    // Changes whenever any connection of the program writes, commits or rolls back, so that record
    // sets know when the row they hold may be stale without asking the file.
    static qint64 version();
    static void noteWrite();

    struct TableInfo {
        QString name; // as the file spells it
        QStringList columns;
        QHash<QString, int> columnIndex; // lower-case name to position
    };
    const TableInfo& tableInfo(const QString& table);

    // The key of an index: a column with its collation, or the name key of a column.
    struct IndexKey {
        QString column; // as the table spells it
        QString collation;
        bool nameKey = false; // the index is on namekey(column)
    };
    const IndexKey& indexKey(const QString& table, const QString& index);

    // The statements of a table record set in one order (defined with the record sets).
    struct TableOrder;

    // What a file's tables and indexes are, read once per file and run; a file whose identity or
    // modification time changes is read anew.
    struct Schema {
        QHash<QString, TableInfo> tables;                         // by lower-case name
        QHash<QString, IndexKey> indexes;                         // by lower-case table and index name
        QHash<QString, std::shared_ptr<const TableOrder>> orders; // by lower-case table and index name
    };
    void useSchema(std::shared_ptr<Schema> schema) { schema_ = std::move(schema); }
    // The slot of a table order's statements, empty until the record sets have made them.
    std::shared_ptr<const TableOrder>& tableOrder(const QString& key) { return schema_->orders[key]; }

    [[noreturn]] void fail(int rc, const QString& context = QString()) const;

private:
    sqlite3* handle_;
    QString path_;
    std::unordered_map<QString, sqlite3_stmt*> cache_;
    std::shared_ptr<Schema> schema_ = std::make_shared<Schema>();
};

QString quoteIdentifier(const QString& name);

} // namespace db
