/*
 * Keeps a growing stretch of a data source's rows for a Qt list view, reading pages from the
 * source as the view needs them. Held packs every row's text and key into two buffers, each with a
 * list of running end offsets. fetchMore adds rows at the end and fetchBefore adds them at the
 * start; reload and rowOf replace the whole stretch through resetTo. Each read seeks from the key
 * of the first or last held row, passing how many held rows share that key. changing_ is true
 * during every insert or reset.
 */
#include "platform/ListRows.h"
#include "database/DbError.h"
#include "database/NameKey.h"

#include <QScopedValueRollback>
#include <utility>

ListRows::ListRows(QObject* parent) : QAbstractListModel(parent) {}

void ListRows::setSource(DataSource* source, const QString& field) {
    source_ = source;
    field_ = field;
    reload();
}

// A row runs from the previous row's end, or 0 for row 0, to its own end: texts "Ann" and "Bo"
// give ends 3 and 5, so row 1 is the slice from 3 to 5.
QStringView ListRows::Held::text(qsizetype row) const {
    const qsizetype start = row == 0 ? 0 : textEnds_.at(row - 1);
    return QStringView(texts_).sliced(start, textEnds_.at(row) - start);
}

QByteArrayView ListRows::Held::key(qsizetype row) const {
    const qsizetype start = row == 0 ? 0 : keyEnds_.at(row - 1);
    return QByteArrayView(keys_).sliced(start, keyEnds_.at(row) - start);
}

// A linear scan that returns the first matching row, or -1 when none matches.
qsizetype ListRows::Held::indexOf(QStringView text) const {
    for (qsizetype row = 0; row < size(); ++row) {
        if (this->text(row) == text)
            return row;
    }
    return -1;
}

void ListRows::Held::assign(const RowPage& page) {
    *this = Held();
    // Clearing first makes assign the same as appending to an empty holder.
    append(page);
}

// page.keys is read at each index of page.texts, so it needs at least as many entries.
void ListRows::Held::append(const RowPage& page) {
    for (qsizetype i = 0; i < page.texts.size(); ++i) {
        texts_ += page.texts.at(i);
        textEnds_ << texts_.size();
        keys_ += page.keys.at(i);
        keyEnds_ << keys_.size();
    }
}

// Builds a new holder: the page's rows from last to first, then the held rows, whose ends move by
// the new text's length. With page "B","A" and held "C" (end 1), the result is A(1), B(2),
// C(1+2=3).
void ListRows::Held::prependReversed(const RowPage& page) {
    Held before;
    for (qsizetype i = page.texts.size() - 1; i >= 0; --i) {
        before.texts_ += page.texts.at(i);
        before.textEnds_ << before.texts_.size();
        before.keys_ += page.keys.at(i);
        before.keyEnds_ << before.keys_.size();
    }
    const qsizetype textShift = before.texts_.size();
    const qsizetype keyShift = before.keys_.size();
    before.texts_ += texts_;
    before.keys_ += keys_;
    for (const qsizetype end : textEnds_)
        before.textEnds_ << end + textShift;
    for (const qsizetype end : keyEnds_)
        before.keyEnds_ << end + keyShift;
    *this = std::move(before);
}

int ListRows::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant ListRows::data(const QModelIndex& index, int role) const {
    // Only the display and edit roles carry the text; rows past the held ones give an empty
    // variant.
    if (!index.isValid() || index.row() >= rows_.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return rows_.text(index.row()).toString();
}

bool ListRows::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && after_;
}

void ListRows::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    RowPage page;
    try {
        // Seeks past the last key and skips the rows of that key already held. The last argument
        // is true here and false in fetchBefore, which reads toward the start.
        page = source_->readPage(field_, rows_.key(rows_.size() - 1).toByteArray(), tiedAtEnd(),
                                 DataSource::kPageRows, true);
    } catch (const db::DbError&) {
        after_ = false; // an unreadable file leaves the list as it is
        return;
    }
    after_ = page.more;
    if (page.texts.isEmpty())
        return;
    // changing_ is restored when the scope ends, even if the insert throws.
    const QScopedValueRollback changing(changing_, true);
    // With 50 rows held and 20 read, rows 50 to 69 are announced.
    beginInsertRows(QModelIndex(), int(rows_.size()), int(rows_.size() + page.texts.size() - 1));
    rows_.append(page);
    endInsertRows();
}

// Returns the number of rows put above row 0, so a caller can shift any row index it holds by that
// count.
int ListRows::fetchBefore() {
    if (!before_ || rows_.isEmpty())
        return 0;
    RowPage page;
    try {
        page = source_->readPage(field_, rows_.key(0).toByteArray(), tiedAtStart(), DataSource::kPageRows,
                                 false);
    } catch (const db::DbError&) {
        before_ = false;
        return 0;
    }
    before_ = page.more;
    if (page.texts.isEmpty())
        return 0;
    const int added = int(page.texts.size());
    const QScopedValueRollback changing(changing_, true);
    // The rows are announced at 0 to added-1 because prependReversed puts the page in front of all
    // held rows.
    beginInsertRows(QModelIndex(), 0, added - 1);
    rows_.prependReversed(page);
    endInsertRows();
    return added;
}

void ListRows::reload() {
    // Without a source the list is reset to an empty page.
    const RowPage& head = source_ ? source_->head(field_) : RowPage();
    resetTo(head, false);
}

// Held rows are searched first. Otherwise the source is sought at the text's name key, and only
// the leading rows with exactly that key are scanned. A match at page row 2, followed by 50 rows
// from fetchBefore, returns 52.
int ListRows::rowOf(const QString& text) {
    if (const qsizetype held = rows_.indexOf(text); held >= 0)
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
    // The seek passes 0 tied rows, so the page starts at the key's first row, and the loop stops
    // at the first row with another key.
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
    rows_.assign(page);
    after_ = page.more;
    // Reading before needs a row 0 to seek from, so an empty stretch never reads before.
    before_ = before && !rows_.isEmpty();
    endResetModel();
}

// Counts the run of rows at the end that share the last row's key: keys a, b, b give 2, and an
// empty stretch gives 0.
int ListRows::tiedAtEnd() const {
    int n = 0;
    for (qsizetype i = rows_.size() - 1; i >= 0 && rows_.key(i) == rows_.key(rows_.size() - 1); --i)
        ++n;
    return n;
}

int ListRows::tiedAtStart() const {
    int n = 0;
    for (qsizetype i = 0; i < rows_.size() && rows_.key(i) == rows_.key(0); ++i)
        ++n;
    return n;
}
