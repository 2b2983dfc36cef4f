#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// A bound data source: runs its fixed record source against the database file on refresh and keeps
// the values of the fields that its lists show. It holds no connection between refreshes.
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
    // Runs the record source again; raises db::DbError when the file cannot be read.
    void Refresh();
    // Refreshes once after the binding changed; lists call it before they first show their rows.
    void ensureLoaded();
    bool isLoaded() const { return loaded_; }

    // The values of a registered field, in the record source's order; a field without a value is "".
    const QStringList& values(const QString& field) const;

signals:
    void refreshed();

private:
    QHash<QString, QStringList> columns_; // lower-case field name to values
    bool loaded_ = false;
    QString loadedFrom_;
};
