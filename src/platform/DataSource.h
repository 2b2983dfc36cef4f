#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// One page of a list's rows: the shown field's texts and their order keys, and whether the rows go on
// past them in the direction read.
struct RowPage {
    QStringList texts;
    QList<QByteArray> keys;
    bool more = false;
};

// A bound data source: runs its fixed record source against the database file and hands its lists
// the values of the fields that they show, a page at a time as the lists need them, so that a list of
// a million horses costs no more than the rows it shows. It holds no connection between reads.
//
// The record source has the form
// "SELECT ... FROM table [WHERE condition] [GROUP BY key[, terms] [HAVING test]] ORDER BY key[, ties]":
// the rows are read in the order of the key, a page from any key on, forwards or backwards; the terms
// after the key order the rows of one key.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);

    QString DatabaseName;
    QString Connect;
    QString RecordSource;
    QString Caption;

    // The lists fed by this source register the field they show.
    void addField(const QString& field);
    // Runs the record source again: reads the first page of every registered field; raises
    // db::DbError when the file cannot be read.
    void Refresh();
    // Refreshes once after the binding changed; lists call it before they first show their rows.
    void ensureLoaded();
    bool isLoaded() const { return loaded_; }

    // The first page of a registered field's values, as the last refresh read them; a field without a
    // value is "".
    const RowPage& head(const QString& field) const;
    const QStringList& values(const QString& field) const { return head(field).texts; }

    // A page of a field's rows: forwards, from the first row whose key is `key` or greater, after
    // skipping `skip` of them; backwards, the rows before the first row whose key is `key` or greater,
    // but for the last `skip` of those of that key, nearest first. Raises db::DbError.
    RowPage readPage(const QString& field, const QByteArray& key, int skip, int count, bool forward) const;

    // Rows read at a time, and in the first page.
    static constexpr int kPageRows = 200;

signals:
    void refreshed();

private:
    QString pageQuery(const QString& field, bool forward) const;

    QHash<QString, RowPage> heads_;           // lower-case field name to its first page
    mutable QHash<QString, QString> queries_; // the page statements made, by field, direction and source
    bool loaded_ = false;
    QString loadedFrom_;
};
