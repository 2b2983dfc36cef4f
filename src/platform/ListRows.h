#pragma once

#include "platform/DataSource.h"

#include <QAbstractListModel>

// The rows of a data-bound list: a stretch of its data source's rows that grows as the list's view
// needs more, at its end (fetchMore) and, once it has been begun at a name further down, at its start. A
// refresh of the source begins it at the first row again. Rows of equal keys (one name stored twice) are
// told apart by their place among those of their key, which holds while fewer of them than a page
// stand together.
class ListRows : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ListRows(QObject* parent = nullptr);

    void setSource(DataSource* source, const QString& field);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The source's first page again.
    void reload();
    // Whether rows come before the first one held; and reading a page of them (the rows added).
    bool hasRowsBefore() const { return before_; }
    // True while the rows change, when a view's scrolling comes from the change, not from the user.
    bool changing() const { return changing_; }
    int fetchBefore();
    // The row of exactly this text, found by a seek when it is not held; -1 (and the first page) when
    // the source has no such row.
    int rowOf(const QString& text);

private:
    void resetTo(const RowPage& page, bool before);
    int tiedAtEnd() const;
    int tiedAtStart() const;

    // The rows held, each text and each key end to end in one buffer: a list scrolled through
    // hundreds of thousands of rows is let go at once when its source is refreshed, not row by row.
    class Held {
    public:
        qsizetype size() const { return textEnds_.size(); }
        bool isEmpty() const { return textEnds_.isEmpty(); }
        QStringView text(qsizetype row) const;
        QByteArrayView key(qsizetype row) const;
        qsizetype indexOf(QStringView text) const;
        void assign(const RowPage& page);
        void append(const RowPage& page);
        // The page's rows stand in reverse order: the nearest to the rows held first.
        void prependReversed(const RowPage& page);

    private:
        QString texts_;
        QList<qsizetype> textEnds_;
        QByteArray keys_;
        QList<qsizetype> keyEnds_;
    };

    DataSource* source_ = nullptr;
    QString field_;
    Held rows_;
    bool before_ = false; // rows come before the first one held
    bool after_ = false;  // and after the last
    bool changing_ = false;
};
