#include "database/Database.h"
#include "database/Connection.h"
#include "database/NameKey.h"
#include "database/PasswordVerifier.h"
#include "database/RecordsetImpl.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSet>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace db {

std::unique_ptr<RecordsetImpl> makeTableRecordset(std::shared_ptr<Connection> connection,
                                                  const QString& table);
std::unique_ptr<RecordsetImpl> makeQueryRecordset(Connection& connection, const QString& sql,
                                                  const QVariantList& values);

namespace {

// Passwords already checked against a file's verifier in this run, so that the program's many short
// opens do not each pay for the key derivation. Holds digests, never the passwords.
QSet<QByteArray>& checkedPasswords() {
    static QSet<QByteArray> checked;
    return checked;
}

QByteArray checkKey(const PasswordVerifier& v, const QString& password) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(v.salt);
    hash.addData(QByteArray::number(v.iterations));
    hash.addData(v.hash);
    hash.addData(password.toUtf8());
    return hash.result();
}

[[noreturn]] void unrecognized(const Connection& c) {
    throw DbError(ErrUnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(c.path()));
}

// Returns the file's schema cookie, read with the verifier. Both are read under one lock of the file,
// which the reading of the file's schema then shares: the cookie is asked first, since asking it needs
// no schema, so that the lock is taken before the schema is read.
qint64 checkPassword(Connection& c, const QString& password) {
    PasswordVerifier v;
    qint64 cookie = 0;
    try {
        c.run(QStringLiteral("BEGIN"));
        {
            Statement version = c.prepare(QStringLiteral("PRAGMA schema_version"));
            if (!version.step())
                unrecognized(c);
            cookie = version.columnInt(0);
        }
        {
            Statement stmt = c.prepare(QStringLiteral("SELECT salt, iterations, verifier FROM Security"));
            if (!stmt.step())
                unrecognized(c);
            v.salt = stmt.column(0).toByteArray();
            // A count beyond any verifier this program writes would make the key derivation run for
            // hours.
            const qint64 iterations = stmt.columnInt(1);
            if (iterations <= 0 || iterations > PasswordVerifier::kMaxIterations)
                unrecognized(c);
            v.iterations = int(iterations);
            v.hash = stmt.column(2).toByteArray();
        }
        c.run(QStringLiteral("COMMIT"));
    } catch (const DbError& e) {
        // A file that another program holds is in use, and one whose interrupted change cannot be
        // finished is out of reach: neither is damaged.
        if (e.number() == ErrLocked || e.number() == ErrCannotOpen)
            throw;
        unrecognized(c);
    }
    const QByteArray key = checkKey(v, password);
    if (checkedPasswords().contains(key))
        return cookie;
    if (!v.matches(password))
        throw DbError(ErrWrongPassword, QStringLiteral("Not a valid password."));
    checkedPasswords().insert(key);
    return cookie;
}

} // namespace

QString passwordFromConnect(const QString& connect) {
    // The password is the rest of the string after "pwd=", so that it may hold ';' and '=' itself.
    static const QLatin1String key("pwd=");
    qsizetype at = 0;
    while ((at = connect.indexOf(key, at, Qt::CaseInsensitive)) >= 0) {
        if (at == 0 || connect.at(at - 1) == QLatin1Char(';'))
            return connect.mid(at + key.size());
        at += key.size();
    }
    return QString();
}

Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

namespace {

// Which file a path names, and since when it holds what it holds.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    qint64 schemaCookie = 0; // changes with every change of the file's tables and indexes
    bool operator==(const FileIdentity&) const = default;
};

struct KnownSchema {
    FileIdentity identity;
    std::shared_ptr<Connection::Schema> schema;
};

// The tables and indexes of each file opened in this run, so that opens do not read them again; a file
// replaced or changed since is read anew (the program writes no schema, but a migration replaces files).
std::shared_ptr<Connection::Schema> schemaOf(const QString& path, const FileIdentity& identity) {
    static QHash<QString, KnownSchema> known;
    KnownSchema& entry = known[path];
    if (!entry.schema || !(entry.identity == identity)) {
        entry.identity = identity;
        entry.schema = std::make_shared<Connection::Schema>();
    }
    return entry.schema;
}

} // namespace

namespace {

// The program opens a connection for nearly every event (each mouse move over a name looks its awards
// up) and closes it again. Left to itself, the C library hands the connection's memory back to the
// system at every close and asks for it again at the next open, which costs more than the lookup.
void keepFreedMemory() {
    static const bool done = [] {
        mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
        return true;
    }();
    (void)done;
}

} // namespace

Database Database::open(const QString& path, const QString& connect, Access access) {
    keepFreedMemory();
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        throw DbError(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    FileIdentity identity{status.st_dev,
                          status.st_ino,
                          status.st_size,
                          qint64(status.st_mtim.tv_sec),
                          qint64(status.st_mtim.tv_nsec),
                          0};
    sqlite3* handle = nullptr;
    // Without SQLITE_OPEN_CREATE: a missing file is never created.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                        access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    auto connection = std::make_shared<Connection>(handle, path);
    if (rc != SQLITE_OK) {
        if (!handle)
            throw DbError(ErrCannotOpen, QStringLiteral("Cannot open the database file '%1'.").arg(path));
        connection->fail(rc);
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, 5000);
    if (registerNameKey(handle) != SQLITE_OK)
        connection->fail(sqlite3_errcode(handle));
    // File times are coarse: a file replaced by another of the same size within one tick differs in its
    // schema cookie where it matters.
    identity.schemaCookie = checkPassword(*connection, passwordFromConnect(connect));
    connection->useSchema(schemaOf(path, identity));
    Database database;
    database.connection_ = std::move(connection);
    return database;
}

Recordset Database::openTable(const QString& table) {
    if (!connection_)
        throw DbError(ErrObjectClosed, QStringLiteral("The database is closed."));
    connection_->ensureOpen();
    return Recordset(makeTableRecordset(connection_, table));
}

Recordset Database::openQuery(const QString& sql, const QVariantList& values) {
    if (!connection_)
        throw DbError(ErrObjectClosed, QStringLiteral("The database is closed."));
    return Recordset(makeQueryRecordset(*connection_, sql, values));
}

QList<QStringList> Database::readColumns(const QString& sql, const QStringList& columns,
                                         const QVariantList& values) {
    QList<QStringList> result(columns.size());
    readColumns(sql, columns, values, [&result](const QStringList& row) {
        for (qsizetype i = 0; i < row.size(); ++i)
            result[i].append(row[i]);
    });
    return result;
}

void Database::readColumns(const QString& sql, const QStringList& columns, const QVariantList& values,
                           const std::function<void(const QStringList& row)>& take) {
    if (!connection_)
        throw DbError(ErrObjectClosed, QStringLiteral("The database is closed."));
    Statement stmt = connection_->prepare(sql);
    stmt.bind(values);
    std::vector<int> positions;
    for (const QString& wanted : columns) {
        int found = -1;
        for (int i = 0; i < stmt.columnCount() && found < 0; ++i) {
            if (stmt.columnName(i).compare(wanted, Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0)
            throw DbError(ErrFieldNotFound,
                          QStringLiteral("Item '%1' not found in this collection.").arg(wanted));
        positions.push_back(found);
    }
    QStringList row(columns.size());
    while (stmt.step()) {
        for (size_t i = 0; i < positions.size(); ++i)
            row[qsizetype(i)] = stmt.text(positions[i]);
        take(row);
    }
}

QStringList Database::readDistinct(const QString& table, const QString& column) {
    if (!connection_)
        throw DbError(ErrObjectClosed, QStringLiteral("The database is closed."));
    const QString c = quoteIdentifier(column);
    const QString seek =
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ?1 ORDER BY %1 LIMIT 1").arg(c, quoteIdentifier(table));
    // Without an index that serves the seek, each seek would read the whole table: one ordered pass
    // gives the same texts (min() makes each group's text that of its first stored row).
    bool seeks = false;
    {
        Statement plan = connection_->prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + seek);
        while (plan.step())
            seeks = seeks || plan.text(3).startsWith(QLatin1String("SEARCH"));
    }
    QStringList texts;
    if (!seeks) {
        Statement all = connection_->prepare(
            QStringLiteral("SELECT %1, min(rowid) FROM %2 WHERE %1 > '' GROUP BY %1 ORDER BY %1")
                .arg(c, quoteIdentifier(table)));
        while (all.step())
            texts << all.text(0);
        return texts;
    }
    // One read transaction for all the seeks: each statement on its own would take and release the
    // file's lock and check its header again, which costs more than the seek itself.
    const bool own = sqlite3_get_autocommit(connection_->handle()) != 0;
    if (own)
        connection_->run(QStringLiteral("BEGIN"));
    try {
        QString last = QStringLiteral("");
        for (;;) {
            Statement next = connection_->prepare(seek);
            next.bind(1, last);
            if (!next.step())
                break;
            last = next.text(0);
            texts << last;
        }
    } catch (...) {
        if (own)
            connection_->run(QStringLiteral("ROLLBACK"));
        throw;
    }
    if (own)
        connection_->run(QStringLiteral("COMMIT"));
    return texts;
}

int Database::execute(const QString& sql, const QVariantList& values) {
    if (!connection_)
        throw DbError(ErrObjectClosed, QStringLiteral("The database is closed."));
    return connection_->run(sql, values);
}

void Database::beginTrans() {
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}
void Database::commitTrans() {
    execute(QStringLiteral("COMMIT"));
    Connection::noteWrite();
}
void Database::rollback() {
    if (connection_ && connection_->isOpen() && !sqlite3_get_autocommit(connection_->handle())) {
        execute(QStringLiteral("ROLLBACK"));
        Connection::noteWrite(); // rows read inside the transaction are gone again
    }
}

void Database::beginRead() {
    execute(QStringLiteral("BEGIN"));
}
void Database::endRead() {
    if (connection_ && connection_->isOpen() && !sqlite3_get_autocommit(connection_->handle()))
        execute(QStringLiteral("COMMIT"));
}

void Database::close() {
    if (connection_) {
        rollback();
        connection_->close();
        connection_.reset();
    }
}

bool Database::isOpen() const {
    return connection_ && connection_->isOpen();
}

QString Database::path() const {
    return connection_ ? connection_->path() : QString();
}

} // namespace db
