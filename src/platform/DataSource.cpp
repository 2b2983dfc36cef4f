#include "platform/DataSource.h"
#include "database/Connection.h"
#include "database/Database.h"

DataSource::DataSource(QObject* parent) : QObject(parent) {}

void DataSource::addField(const QString& field) {
    if (!columns_.contains(field.toLower()))
        columns_.insert(field.toLower(), QStringList());
}

void DataSource::Refresh() {
    db::Database database = db::Database::open(DatabaseName, Connect);
    const QStringList fields = columns_.keys();
    // Only the fields the lists show are read: the engine then reads the index alone, not every row.
    QStringList quoted;
    for (const QString& field : fields)
        quoted << db::quoteIdentifier(field);
    const QString query =
        fields.isEmpty()
            ? RecordSource
            : QStringLiteral("SELECT %1 FROM (%2)").arg(quoted.join(QLatin1Char(',')), RecordSource);
    const QList<QStringList> values = database.readColumns(query, fields);
    database.close();
    for (qsizetype i = 0; i < fields.size(); ++i)
        columns_.insert(fields.at(i), values.at(i));
    loaded_ = true;
    loadedFrom_ = DatabaseName + QLatin1Char('\n') + Connect + QLatin1Char('\n') + RecordSource;
    emit refreshed();
}

void DataSource::ensureLoaded() {
    if (!loaded_ ||
        loadedFrom_ != DatabaseName + QLatin1Char('\n') + Connect + QLatin1Char('\n') + RecordSource)
        Refresh();
}

const QStringList& DataSource::values(const QString& field) const {
    static const QStringList none;
    auto it = columns_.constFind(field.toLower());
    return it == columns_.constEnd() ? none : *it;
}
