#include "database/Recordset.h"
#include "database/Connection.h"
#include "database/NameKey.h"
#include "database/RecordsetImpl.h"

#include <limits>
#include <sqlite3.h>

namespace db {

namespace {

[[noreturn]] void noCurrentRecord() {
    throw DbError(ErrNoCurrentRecord, QStringLiteral("No current record."));
}

[[noreturn]] void fieldNotFound(const QString& name) {
    throw DbError(ErrFieldNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(name));
}

} // namespace

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

RecordsetImpl& Recordset::impl() const {
    if (!impl_)
        throw DbError(ErrObjectClosed, QStringLiteral("The record set is closed."));
    return *impl_;
}

void Recordset::setIndex(const QString& index) {
    impl().setIndex(index);
}
void Recordset::seek(const QString& op, const QVariant& key) {
    impl().seek(op, key);
}
bool Recordset::noMatch() const {
    return impl().noMatch();
}
void Recordset::moveFirst() {
    impl().moveFirst();
}
void Recordset::moveNext() {
    impl().moveNext();
}
void Recordset::movePrevious() {
    impl().movePrevious();
}
void Recordset::moveLast() {
    impl().moveLast();
}
bool Recordset::bof() const {
    return impl().bof();
}
bool Recordset::eof() const {
    return impl().eof();
}
int Recordset::recordCount() {
    return impl().recordCount();
}
Bookmark Recordset::bookmark() const {
    return impl().bookmark();
}
void Recordset::setBookmark(const Bookmark& bookmark) {
    impl().setBookmark(bookmark);
}
QVariant Recordset::field(const QString& name) {
    return impl().field(name);
}
QString Recordset::text(const QString& name) {
    const QVariant value = impl().field(name);
    return value.isNull() ? QString() : value.toString();
}
bool Recordset::hasField(const QString& name) const {
    return impl().hasField(name);
}
void Recordset::setField(const QString& name, const QVariant& value) {
    impl().setField(name, value);
}
void Recordset::addNew() {
    impl().addNew();
}
void Recordset::edit() {
    impl().edit();
}
void Recordset::update() {
    impl().update();
}
void Recordset::cancelUpdate() {
    impl().cancelUpdate();
}
void Recordset::deleteRecord() {
    impl().deleteRecord();
}
void Recordset::close() {
    impl_.reset();
}
bool Recordset::isOpen() const {
    return impl_ != nullptr;
}

// ---------------------------------------------------------------------------------------------------

// The statements of a table record set in one order: its stored order, or that of one of its indexes.
// Made once per file and run, since nearly every handler opens the same table in the same order.
struct Connection::TableOrder {
    TableOrder(const Connection::TableInfo& info, const Connection::IndexKey* key) {
        const QString table = quoteIdentifier(info.name);
        keyColumn = key ? info.columnIndex.value(key->column.toLower(), -1) : -1;
        nameKey = keyColumn >= 0 && key->nameKey;
        countSql = QStringLiteral("SELECT count(*) FROM %1").arg(table);
        if (keyColumn < 0) {
            select = QStringLiteral("SELECT rowid, * FROM %1").arg(table);
            rowSql = select + QStringLiteral(" WHERE rowid = ?1");
            keyExpr.clear();
            firstSql = select + QStringLiteral(" ORDER BY rowid LIMIT 1");
            lastSql = select + QStringLiteral(" ORDER BY rowid DESC LIMIT 1");
            nextSql = select + QStringLiteral(" WHERE rowid > ?1 ORDER BY rowid LIMIT 1");
            prevSql = select + QStringLiteral(" WHERE rowid < ?1 ORDER BY rowid DESC LIMIT 1");
            return;
        }
        const QString column = quoteIdentifier(info.columns.at(keyColumn));
        if (nameKey)
            keyExpr = QStringLiteral("namekey(%1)").arg(column);
        else
            keyExpr =
                key->collation.isEmpty() ? column : column + QStringLiteral(" COLLATE ") + key->collation;
        select = QStringLiteral("SELECT rowid, * FROM %1").arg(table);
        rowSql = select + QStringLiteral(" WHERE rowid = ?1");
        const QString asc = QStringLiteral(" ORDER BY %1, rowid LIMIT 1").arg(keyExpr);
        const QString desc = QStringLiteral(" ORDER BY %1 DESC, rowid DESC LIMIT 1").arg(keyExpr);
        firstSql = select + asc;
        lastSql = select + desc;
        // The sought name's key is worked out here and bound, so that the index also serves the order of
        // equal keys (for namekey(?1) SQLite would sort the matches).
        seekSql = select + QStringLiteral(" WHERE %1 = ?1 ORDER BY rowid LIMIT 1").arg(keyExpr);
        // Of several rows of one name key (older files hold such), the one spelled exactly as sought; the
        // spelling is tested off the indexes, so that the planner seeks by the key's.
        if (nameKey)
            seekSpelledSql =
                select + QStringLiteral(" WHERE %1 = ?1 AND +%2 = ?2 COLLATE BINARY ORDER BY rowid LIMIT 1")
                             .arg(keyExpr, column);
        // Moving on is two short range seeks (rows of the same key after this one, then the next key), which
        // the index serves for a column and for a name key alike.
        nextSameSql =
            select + QStringLiteral(" WHERE %1 = ?1 AND rowid > ?2 ORDER BY rowid LIMIT 1").arg(keyExpr);
        nextSql = select + QStringLiteral(" WHERE %1 > ?1").arg(keyExpr) + asc;
        prevSameSql =
            select + QStringLiteral(" WHERE %1 = ?1 AND rowid < ?2 ORDER BY rowid DESC LIMIT 1").arg(keyExpr);
        prevSql = select + QStringLiteral(" WHERE %1 < ?1").arg(keyExpr) + desc;
        // Rows without a key sort first.
        nextNullSql = select +
                      QStringLiteral(" WHERE (%1 IS NULL AND rowid > ?1) OR %1 IS NOT NULL").arg(keyExpr) +
                      asc;
        prevNullSql = select + QStringLiteral(" WHERE %1 IS NULL AND rowid < ?1").arg(keyExpr) + desc;
    }

    QString select, keyExpr, countSql, rowSql, firstSql, lastSql, seekSql, seekSpelledSql, nextSameSql,
        nextSql, prevSameSql, prevSql, nextNullSql, prevNullSql;
    int keyColumn = -1;
    bool nameKey = false;
};

namespace {

// A row copied out of its statement into one buffer, each value made when it is read: most callers read a
// few fields of a row that has many.
class RowCopy {
public:
    void read(const Statement& stmt, int first) {
        const int n = stmt.columnCount() - first;
        cells_.resize(size_t(n));
        bytes_.resize(0); // keeps its room for the next row
        for (int i = 0; i < n; ++i) {
            Cell& cell = cells_[size_t(i)];
            cell.type = stmt.columnType(first + i);
            if (cell.type == SQLITE_INTEGER) {
                cell.integer = stmt.columnInt(first + i);
            } else if (cell.type == SQLITE_FLOAT) {
                cell.real = stmt.columnDouble(first + i);
            } else if (cell.type != SQLITE_NULL) {
                const QByteArrayView view = stmt.columnBytes(first + i);
                cell.offset = bytes_.size();
                cell.size = view.size();
                bytes_.append(view);
            }
        }
    }

    QVariant at(int column) const {
        const Cell& cell = cells_.at(size_t(column));
        switch (cell.type) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(cell.integer));
        case SQLITE_FLOAT:
            return QVariant(cell.real);
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(bytes_.constData() + cell.offset, cell.size));
        case SQLITE_BLOB:
            return QVariant(QByteArray(bytes_.constData() + cell.offset, cell.size));
        default:
            return QVariant();
        }
    }

private:
    struct Cell {
        int type = SQLITE_NULL;
        qint64 integer = 0;
        double real = 0;
        qsizetype offset = 0;
        qsizetype size = 0;
    };
    std::vector<Cell> cells_;
    QByteArray bytes_;
};

// Unread: on the first row, which is read only when something needs it (most opens seek at once).
enum class Where { Unread, BeforeFirst, OnRow, AfterLast, NoCurrent, Deleted };
enum class Mode { None, Add, Edit };

// A table, in stored order or in the order of one of its indexes. It holds the current row's rowid and
// key and re-reads the row when the file has changed since it was read.
class TableRecordset final : public RecordsetImpl {
public:
    TableRecordset(std::shared_ptr<Connection> connection, const QString& table)
        : c_(std::move(connection)), info_(c_->tableInfo(table)) {
        setOrder(true);
        startUnread();
    }

    void setIndex(const QString& index) override {
        setOrder(false, index);
        startUnread();
    }

    void seek(const QString& op, const QVariant& key) override {
        if (order_->keyColumn < 0)
            throw DbError(ErrNoIndex, QStringLiteral("Seek needs an index on the record set."));
        if (op != QLatin1String("="))
            throw DbError(ErrGeneral, QStringLiteral("Seek supports only \"=\"."));
        endEdit();
        const QVariant sought =
            order_->nameKey && !key.isNull() ? QVariant(QString::fromUtf8(db::nameKey(key.toString()))) : key;
        noMatch_ = !fetch(order_->seekSql, {sought});
        if (noMatch_) {
            where_ = Where::NoCurrent;
            return;
        }
        // The first row of the key is the match, unless another row of the key is spelled exactly as
        // sought: then that one, so that each of two horses whose names differ only in letter case is
        // found by its own name. Rarely needed, so asked only when the first row is spelled otherwise.
        if (order_->nameKey && key.typeId() == QMetaType::QString && this->key().toString() != key.toString())
            fetch(order_->seekSpelledSql, {sought, key});
    }

    bool noMatch() const override { return noMatch_; }

    void moveFirst() override {
        endEdit();
        if (!fetch(order_->firstSql, {}))
            noCurrentRecord();
    }
    void moveLast() override {
        endEdit();
        if (!fetch(order_->lastSql, {}))
            noCurrentRecord();
    }
    void moveNext() override {
        readIfUnread();
        if (where_ == Where::AfterLast || where_ == Where::NoCurrent)
            noCurrentRecord();
        endEdit();
        if (where_ == Where::BeforeFirst) {
            if (!fetch(order_->firstSql, {}))
                where_ = Where::AfterLast;
            return;
        }
        if (!fetchNeighbour(true))
            where_ = Where::AfterLast;
    }
    void movePrevious() override {
        readIfUnread();
        if (where_ == Where::BeforeFirst || where_ == Where::NoCurrent)
            noCurrentRecord();
        endEdit();
        if (where_ == Where::AfterLast) {
            if (!fetch(order_->lastSql, {}))
                where_ = Where::BeforeFirst;
            return;
        }
        if (!fetchNeighbour(false))
            where_ = Where::BeforeFirst;
    }

    bool bof() override {
        readIfUnread();
        return where_ == Where::BeforeFirst || empty_;
    }
    bool eof() override {
        readIfUnread();
        return where_ == Where::AfterLast || empty_;
    }

    int recordCount() override {
        Statement stmt = c_->prepare(order_->countSql);
        return stmt.step() ? int(stmt.columnInt(0)) : 0;
    }

    Bookmark bookmark() override {
        readIfUnread();
        if (where_ != Where::OnRow)
            noCurrentRecord();
        return Bookmark{rowid_, key()};
    }
    void setBookmark(const Bookmark& bookmark) override {
        endEdit();
        if (!fetch(order_->rowSql, {bookmark.row}))
            throw DbError(ErrRecordDeleted, QStringLiteral("Record is deleted."));
    }

    QVariant field(const QString& name) override {
        const int column = columnOf(name);
        if (mode_ != Mode::None) {
            auto it = buffer_.constFind(column);
            if (it != buffer_.constEnd())
                return *it;
            if (mode_ == Mode::Add)
                return QVariant();
        }
        readIfUnread();
        if (where_ == Where::Deleted)
            throw DbError(ErrRecordDeleted, QStringLiteral("Record is deleted."));
        if (where_ != Where::OnRow)
            noCurrentRecord();
        refreshIfStale();
        return values_.at(column);
    }

    bool hasField(const QString& name) const override { return info_.columnIndex.contains(name.toLower()); }

    void setField(const QString& name, const QVariant& value) override {
        const int column = columnOf(name);
        if (mode_ == Mode::None)
            throw DbError(ErrNotInEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
        buffer_.insert(column, value);
    }

    void addNew() override {
        mode_ = Mode::Add;
        buffer_.clear();
    }

    void edit() override {
        readIfUnread();
        if (where_ != Where::OnRow)
            noCurrentRecord();
        if (!fetch(order_->rowSql, {rowid_}))
            throw DbError(ErrRecordDeleted, QStringLiteral("Record is deleted."));
        mode_ = Mode::Edit;
        buffer_.clear();
    }

    void update() override {
        readIfUnread();
        if (mode_ == Mode::None)
            throw DbError(ErrNotInEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
        QStringList names;
        QVariantList values;
        for (auto it = buffer_.constBegin(); it != buffer_.constEnd(); ++it) {
            names << quoteIdentifier(info_.columns.at(it.key()));
            values << it.value();
        }
        const QString table = quoteIdentifier(info_.name);
        if (mode_ == Mode::Add) {
            if (names.isEmpty()) {
                c_->run(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
            } else {
                QStringList marks;
                for (int i = 1; i <= names.size(); ++i)
                    marks << QStringLiteral("?%1").arg(i);
                c_->run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        values);
            }
            mode_ = Mode::None;
            buffer_.clear();
            if (empty_) {
                empty_ = false;
                where_ = Where::BeforeFirst;
            }
            return;
        }
        // The row may have gone since edit() through another connection: that is an error, never a
        // silent update of nothing.
        bool stillThere = true;
        if (!names.isEmpty()) {
            QStringList sets;
            for (int i = 0; i < names.size(); ++i)
                sets << QStringLiteral("%1 = ?%2").arg(names.at(i)).arg(i + 1);
            values << rowid_;
            stillThere = c_->run(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                     .arg(table, sets.join(QLatin1Char(',')))
                                     .arg(values.size()),
                                 values) > 0;
        }
        mode_ = Mode::None;
        buffer_.clear();
        if (!stillThere || !fetch(order_->rowSql, {rowid_})) {
            where_ = Where::Deleted;
            throw DbError(ErrRecordDeleted, QStringLiteral("Record is deleted."));
        }
    }

    void cancelUpdate() override {
        mode_ = Mode::None;
        buffer_.clear();
    }

    void deleteRecord() override {
        readIfUnread();
        if (where_ != Where::OnRow)
            noCurrentRecord();
        endEdit();
        c_->run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quoteIdentifier(info_.name)), {rowid_});
        where_ = Where::Deleted; // the position stays, so that moving next reaches the following row
    }

private:
    // The stored order, or that of the named index.
    void setOrder(bool stored, const QString& index = QString()) {
        const QString key =
            info_.name.toLower() + (stored ? QStringLiteral("\t") : QLatin1Char('\n') + index.toLower());
        std::shared_ptr<const Connection::TableOrder>& slot = c_->tableOrder(key);
        if (!slot)
            slot = std::make_shared<const Connection::TableOrder>(
                info_, stored ? nullptr : &c_->indexKey(info_.name, index));
        order_ = slot;
    }

    // Stands on the row after (or before) the current one in the record set's order.
    bool fetchNeighbour(bool after) {
        if (order_->keyColumn < 0)
            return fetch(after ? order_->nextSql : order_->prevSql, {rowid_});
        const QVariant current = this->key();
        if (current.isNull())
            return fetch(after ? order_->nextNullSql : order_->prevNullSql, {rowid_});
        // A name key is worked out only when moving on needs it: most record sets only seek.
        const QVariant key =
            order_->nameKey ? QVariant(QString::fromUtf8(db::nameKey(current.toString()))) : current;
        const qint64 rowid = rowid_;
        if (fetch(after ? order_->nextSameSql : order_->prevSameSql, {key, rowid}))
            return true;
        if (fetch(after ? order_->nextSql : order_->prevSql, {key}))
            return true;
        // Before the first keyed row come the rows without a key.
        return !after && fetch(order_->prevNullSql, {std::numeric_limits<qint64>::max()});
    }

    void startUnread() {
        mode_ = Mode::None;
        buffer_.clear();
        noMatch_ = false;
        where_ = Where::Unread;
    }

    void readIfUnread() {
        if (where_ != Where::Unread)
            return;
        empty_ = !fetch(order_->firstSql, {});
        if (empty_)
            where_ = Where::AfterLast;
    }

    // Runs a statement that yields at most one row and stands on it; false when it yields none.
    bool fetch(const QString& sql, const QVariantList& values) {
        Statement stmt = c_->prepare(sql);
        stmt.bind(values);
        if (!stmt.step())
            return false;
        rowid_ = stmt.columnInt(0);
        values_.read(stmt, 1);
        where_ = Where::OnRow;
        empty_ = false;
        version_ = c_->version();
        return true;
    }

    void refreshIfStale() {
        if (c_->version() == version_)
            return;
        if (!fetch(order_->rowSql, {rowid_})) {
            where_ = Where::Deleted;
            throw DbError(ErrRecordDeleted, QStringLiteral("Record is deleted."));
        }
    }

    void endEdit() {
        mode_ = Mode::None;
        buffer_.clear();
    }

    // The order key of the row the record set stands on (or stood on, when it was deleted).
    QVariant key() const { return order_->keyColumn >= 0 ? values_.at(order_->keyColumn) : QVariant(); }

    int columnOf(const QString& name) const {
        const int column = info_.columnIndex.value(name.toLower(), -1);
        if (column < 0)
            fieldNotFound(name);
        return column;
    }

    std::shared_ptr<Connection> c_;
    Connection::TableInfo info_;
    std::shared_ptr<const Connection::TableOrder> order_;

    Where where_ = Where::Unread;
    bool empty_ = true;
    bool noMatch_ = false;
    qint64 rowid_ = 0;
    RowCopy values_; // the row of rowid_, also once it is deleted: its key places the next row
    qint64 version_ = 0;

    Mode mode_ = Mode::None;
    QHash<int, QVariant> buffer_;
};

// The rows of a fixed query, read when it is opened. Read-only.
class QueryRecordset final : public RecordsetImpl {
public:
    QueryRecordset(Connection& connection, const QString& sql, const QVariantList& values) {
        Statement stmt = connection.prepare(sql);
        stmt.bind(values);
        const int n = stmt.columnCount();
        for (int i = 0; i < n; ++i) {
            const QString name = stmt.columnName(i);
            if (!columnIndex_.contains(name.toLower()))
                columnIndex_.insert(name.toLower(), i);
        }
        while (stmt.step()) {
            std::vector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = stmt.column(i);
            rows_.push_back(std::move(row));
        }
    }

    void setIndex(const QString&) override { readOnly(); }
    void seek(const QString&, const QVariant&) override { readOnly(); }
    bool noMatch() const override { return false; }

    void moveFirst() override {
        if (rows_.empty())
            noCurrentRecord();
        position_ = 0;
    }
    void moveLast() override {
        if (rows_.empty())
            noCurrentRecord();
        position_ = qsizetype(rows_.size()) - 1;
    }
    void moveNext() override {
        if (position_ >= qsizetype(rows_.size()))
            noCurrentRecord();
        ++position_;
    }
    void movePrevious() override {
        if (position_ < 0)
            noCurrentRecord();
        --position_;
    }
    bool bof() override { return position_ < 0 || rows_.empty(); }
    bool eof() override { return position_ >= qsizetype(rows_.size()); }
    int recordCount() override { return int(rows_.size()); }

    Bookmark bookmark() override {
        current();
        return Bookmark{position_, QVariant()};
    }
    void setBookmark(const Bookmark& bookmark) override {
        if (bookmark.row < 0 || bookmark.row >= qsizetype(rows_.size()))
            throw DbError(ErrRecordDeleted, QStringLiteral("Record is deleted."));
        position_ = bookmark.row;
    }

    QVariant field(const QString& name) override {
        const int column = columnIndex_.value(name.toLower(), -1);
        if (column < 0)
            fieldNotFound(name);
        return current().at(column);
    }
    bool hasField(const QString& name) const override { return columnIndex_.contains(name.toLower()); }

    void setField(const QString&, const QVariant&) override { readOnly(); }
    void addNew() override { readOnly(); }
    void edit() override { readOnly(); }
    void update() override { readOnly(); }
    void cancelUpdate() override {}
    void deleteRecord() override { readOnly(); }

private:
    [[noreturn]] static void readOnly() {
        throw DbError(ErrReadOnly, QStringLiteral("Cannot update. The query's rows are read-only."));
    }
    const std::vector<QVariant>& current() const {
        if (position_ < 0 || position_ >= qsizetype(rows_.size()))
            noCurrentRecord();
        return rows_[size_t(position_)];
    }

    QHash<QString, int> columnIndex_;
    std::vector<std::vector<QVariant>> rows_;
    qsizetype position_ = 0;
};

} // namespace

std::unique_ptr<RecordsetImpl> makeTableRecordset(std::shared_ptr<Connection> connection,
                                                  const QString& table) {
    return std::make_unique<TableRecordset>(std::move(connection), table);
}

std::unique_ptr<RecordsetImpl> makeQueryRecordset(Connection& connection, const QString& sql,
                                                  const QVariantList& values) {
    return std::make_unique<QueryRecordset>(connection, sql, values);
}

} // namespace db
