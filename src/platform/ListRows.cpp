#include "platform/ListRows.h"
#include "database/DbError.h"
#include "database/NameKey.h"

#include <QScopedValueRollback>
#include <algorithm>

ListRows::ListRows(QObject* parent) : QAbstractListModel(parent) {}

void ListRows::setSource(DataSource* source, const QString& field) {
    source_ = source;
    field_ = field;
    reload();
}

int ListRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(texts_.size());
}

QVariant ListRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= texts_.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return texts_.at(index.row());
}

bool ListRows::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && after_;
}

void ListRows::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    RowPage page;
    try {
        page = source_->readPage(field_, keys_.last(), tiedAtEnd(), DataSource::kPageRows, true);
    } catch (const db::DbError&) {
        after_ = false; // an unreadable file leaves the list as it is
        return;
    }
    after_ = page.more;
    if (page.texts.isEmpty())
        return;
    const QScopedValueRollback changing(changing_, true);
    beginInsertRows(QModelIndex(), int(texts_.size()), int(texts_.size() + page.texts.size() - 1));
    texts_ += page.texts;
    keys_ += page.keys;
    endInsertRows();
}

int ListRows::fetchBefore() {
    if (!before_ || keys_.isEmpty())
        return 0;
    RowPage page;
    try {
        page = source_->readPage(field_, keys_.first(), tiedAtStart(), DataSource::kPageRows, false);
    } catch (const db::DbError&) {
        before_ = false;
        return 0;
    }
    before_ = page.more;
    if (page.texts.isEmpty())
        return 0;
    std::reverse(page.texts.begin(), page.texts.end());
    std::reverse(page.keys.begin(), page.keys.end());
    const int added = int(page.texts.size());
    const QScopedValueRollback changing(changing_, true);
    beginInsertRows(QModelIndex(), 0, added - 1);
    texts_ = page.texts + texts_;
    keys_ = page.keys + keys_;
    endInsertRows();
    return added;
}

void ListRows::reload() {
    const RowPage& head = source_ ? source_->head(field_) : RowPage();
    resetTo(head, false);
}

int ListRows::rowOf(const QString& text) {
    if (const qsizetype held = texts_.indexOf(text); held >= 0)
        return int(held);
    if (!source_ || text.isEmpty())
        return -1;
    const QByteArray key = db::nameKey(text);
    RowPage page;
    try {
        page = source_->readPage(field_, key, 0, DataSource::kPageRows, true);
    } catch (const db::DbError&) {
        return -1;
    }
    for (qsizetype i = 0; i < page.texts.size() && page.keys.at(i) == key; ++i) {
        if (page.texts.at(i) == text) {
            resetTo(page, true);
            return int(i) + fetchBefore();
        }
    }
    return -1;
}

void ListRows::resetTo(const RowPage& page, bool before) {
    const QScopedValueRollback changing(changing_, true);
    beginResetModel();
    texts_ = page.texts;
    keys_ = page.keys;
    after_ = page.more;
    before_ = before && !texts_.isEmpty();
    endResetModel();
}

int ListRows::tiedAtEnd() const {
    int n = 0;
    for (qsizetype i = keys_.size() - 1; i >= 0 && keys_.at(i) == keys_.last(); --i)
        ++n;
    return n;
}

int ListRows::tiedAtStart() const {
    int n = 0;
    for (qsizetype i = 0; i < keys_.size() && keys_.at(i) == keys_.first(); ++i)
        ++n;
    return n;
}
