#include "database/Connection.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace db {

// Embedded double quotes are doubled, then the whole name is wrapped; for example, a"b becomes
// "a""b".
QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Statement::~Statement() {
    // The statement is only reset, not finalized: the cache still owns it, and Connection::close
    // finalizes it.
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

void Statement::bind(const QVariantList& values) {
    // SQLite parameters count from 1, so list item 0 binds to ?1.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

void Statement::bind(int position, const QVariant& value) {
    int rc = SQLITE_OK;
    // Both an invalid QVariant and a null one become SQL NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt_, position, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(stmt_, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
            // QByteArray dies at the end of this case.
            rc = sqlite3_bind_blob(stmt_, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Every other type is bound as UTF-8 text through toString.
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    // fail never returns; it throws DbError.
    if (rc != SQLITE_OK)
        connection_->fail(rc);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any code other than ROW or DONE throws here, so the function needs no final return.
    connection_->fail(rc);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QVariant Statement::column(int column) const {
    // The value is mapped by its storage class, so a text column holding 5 comes back as qlonglong
    // 5; SQL NULL comes back as an invalid QVariant.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                          sqlite3_column_bytes(stmt_, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                                   sqlite3_column_bytes(stmt_, column)));
    default:
        return QVariant();
    }
}

qint64 Statement::columnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

QString Statement::text(int column) const {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // A NULL column gives a null pointer, which reads as an empty QString.
    return chars ? QString::fromUtf8(chars, sqlite3_column_bytes(stmt_, column)) : QString();
}

int Statement::columnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

double Statement::columnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

QByteArrayView Statement::columnBytes(int column) const {
    // The pointer first, then the size, as SQLite asks.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(stmt_, column));
}

Connection::Connection(sqlite3* handle, QString path) : handle_(handle), path_(std::move(path)) {}

Connection::~Connection() {
    close();
}

void Connection::close() {
    if (!handle_)
        return;
    // Cached statements are finalized before the handle is closed, and the cache is emptied so
    // that a second close finds nothing left to finalize.
    for (auto& [sql, stmt] : cache_)
        sqlite3_finalize(stmt);
    cache_.clear();
    sqlite3_close_v2(handle_);
    // With the handle cleared, close does nothing when called again, and ensureOpen throws.
    handle_ = nullptr;
}

void Connection::ensureOpen() const {
    if (!handle_)
        throw DbError(ErrObjectClosed, QStringLiteral("The database is closed."));
}

Statement Connection::prepare(const QString& sql) {
    ensureOpen();
    // Found by the text as given: a record set runs the same few statements for every move and seek.
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused.
        const int rc = sqlite3_prepare_v3(handle_, text.constData(), int(text.size()),
                                          SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
        // Statements prepared from the same text share one sqlite3_stmt, so one must be finished
        // before the same text is prepared again.
        it = cache_.emplace(sql, stmt).first;
    }
    return Statement(*this, it->second);
}

int Connection::run(const QString& sql, const QVariantList& values) {
    Statement stmt = prepare(sql);
    stmt.bind(values);
    // Reads every row until DONE, so the statement runs to completion.
    while (stmt.step()) {
    }
    const int changed = sqlite3_changes(handle_);
    // The write generation moves only when rows actually changed.
    if (changed > 0)
        noteWrite();
    return changed;
}

namespace {
// One counter is shared by all connections, so a write through any connection changes version for
// all of them.
qint64 writeGeneration = 0; // the program runs its database work on one thread
}

qint64 Connection::version() {
    return writeGeneration;
}

void Connection::noteWrite() {
    ++writeGeneration;
}

const Connection::TableInfo& Connection::tableInfo(const QString& table) {
    // Table lookups ignore case: Pedigree and pedigree share one cached entry.
    const QString key = table.toLower();
    auto it = schema_->tables.find(key);
    if (it != schema_->tables.end())
        return *it;
    TableInfo info;
    info.name = table;
    {
        // The schema the connection already holds; no rows means there is no such table.
        Statement stmt = prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
        while (stmt.step()) {
            const QString column = stmt.column(1).toString();
            // Column 1 of table_info is the column name; columnIndex maps its lower-case form to
            // the position in columns.
            info.columnIndex.insert(column.toLower(), int(info.columns.size()));
            info.columns << column;
        }
    }
    if (info.columns.isEmpty())
        throw DbError(ErrTableNotFound, QStringLiteral("Cannot find the table '%1'.").arg(table));
    return *schema_->tables.insert(key, info);
}

const Connection::IndexKey& Connection::indexKey(const QString& table, const QString& index) {
    const TableInfo& info = tableInfo(table);
    // The newline separates the table name from the index name in the cache key.
    const QString key = info.name.toLower() + QLatin1Char('\n') + index.toLower();
    auto it = schema_->indexes.find(key);
    if (it != schema_->indexes.end())
        return *it;
    QString indexName;
    {
        Statement list = prepare(QStringLiteral("PRAGMA index_list(%1)").arg(quoteIdentifier(info.name)));
        // Column 1 of index_list is the index name; the loop stops at the first case-insensitive
        // match.
        while (indexName.isEmpty() && list.step()) {
            const QString name = list.column(1).toString();
            if (name.compare(index, Qt::CaseInsensitive) == 0)
                indexName = name;
        }
    }
    if (indexName.isEmpty())
        throw DbError(ErrNoIndex, QStringLiteral("'%1' isn't an index in this table.").arg(index));
    IndexKey found;
    bool expression = false;
    {
        Statement cols = prepare(QStringLiteral("PRAGMA index_xinfo(%1)").arg(quoteIdentifier(indexName)));
        // In index_xinfo, column 5 marks key columns and column 1 is the column id, with -2
        // meaning an expression; the loop stops at the first key column.
        while (found.column.isEmpty() && !expression && cols.step()) {
            if (cols.columnInt(5) != 1) // the rowid, not a key
                continue;
            if (cols.columnInt(1) == -2) {
                expression = true;
            } else {
                found.column = cols.column(2).toString();
                found.collation = cols.column(4).toString();
            }
        }
    }
    if (expression) {
        // The only expression the engine orders by is its own name key of one column.
        Statement sql =
            prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?1"));
        sql.bind(1, indexName);
        // Captures the column inside namekey(...), with or without quotes or brackets; for
        // example, ON t(namekey("Name")) captures Name.
        static const QRegularExpression nameKeyOf(
            QStringLiteral(R"(\(\s*namekey\s*\(\s*["`\[]?(\w+)["`\]]?\s*\))"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match =
            sql.step() ? nameKeyOf.match(sql.text(0)) : QRegularExpressionMatch();
        if (match.hasMatch() && info.columnIndex.contains(match.captured(1).toLower())) {
            found.column = info.columns.at(info.columnIndex.value(match.captured(1).toLower()));
            found.nameKey = true;
        }
    }
    // Whether the key came from a plain column or from namekey, it must name a column of this
    // table.
    if (found.column.isEmpty() || !info.columnIndex.contains(found.column.toLower()))
        throw DbError(ErrNoIndex, QStringLiteral("The index '%1' has no column of this table.").arg(index));
    return *schema_->indexes.insert(key, found);
}

void Connection::fail(int rc, const QString& context) const {
    // The handle's message describes its last error; with no handle, only the text for the code
    // itself is available.
    const QString message =
        handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString::fromUtf8(sqlite3_errstr(rc));
    const QString detail = context.isEmpty() ? message : context;
    // Extended result codes are turned on, so the low byte gives the primary code; for example,
    // 266 (SQLITE_IOERR_READ) becomes 10 (SQLITE_IOERR).
    const int primary = rc & 0xff;
    // A journal beside the file is a change cut short (a kill, a power cut): the engine finishes it at
    // the next read, and cannot when the folder or the file is not writable. The data is whole.
    if ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) &&
        QFileInfo::exists(path_ + QStringLiteral("-journal")))
        throw DbError(
            ErrCannotOpen,
            QStringLiteral("Cannot open the database file '%1': a change to it was interrupted, and "
                           "finishing that change needs write access to the file and to its folder "
                           "'%2'. Make the folder writable and start again; the file is not "
                           "damaged.")
                .arg(path_, QFileInfo(path_).absolutePath()));
    // The journal check runs first, so a read-only or unopenable file that has a journal never
    // reaches the plain cases below.
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DbError(ErrLocked,
                      QStringLiteral("Could not update; the database file is in use (%1).").arg(detail));
    case SQLITE_FULL:
        throw DbError(ErrDiskFull, QStringLiteral("The disk is full; the change was not written."));
    case SQLITE_READONLY:
        throw DbError(ErrReadOnly, QStringLiteral("Cannot update: the database file is read-only."));
    case SQLITE_CONSTRAINT:
        throw DbError(ErrDuplicateKey,
                      QStringLiteral("The change was refused by the database (%1).").arg(detail));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw DbError(ErrUnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path_));
    case SQLITE_CANTOPEN:
        throw DbError(ErrCannotOpen, QStringLiteral("Cannot open the database file '%1'.").arg(path_));
    default:
        throw DbError(ErrGeneral, QStringLiteral("Database error: %1").arg(detail));
    }
}

} // namespace db
