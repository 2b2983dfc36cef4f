#include "database/Records.h"
#include "database/NameKey.h"
#include "database/PasswordSetting.h"
#include "shared/Globals.h"

namespace records {

bool isUnknownName(const QString& name) {
    static const QByteArray unknown = db::nameKey(kUnknown);
    return db::nameKey(name) == unknown;
}

bool hasCompanionPrefix(const QString& name) {
    // By the name key, so that no spelling of the prefix (letter case, a mark on a letter) sorts or
    // compares among the companion records.
    return db::nameKey(name).startsWith(kCompanionPrefix.toLatin1());
}

bool isTrue(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
            text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const long long number = text.toLongLong(&ok);
        return ok && number != 0;
    }
    return value.toLongLong() != 0;
}

long colourNumber(const QVariant& value, long fallback) {
    if (value.isNull() || !value.isValid())
        return fallback;
    bool ok = false;
    const double number =
        value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
    if (!ok || number < 0 || number > 0xFFFFFF)
        return fallback;
    return long(number);
}

db::Database openDatabase() {
    return openDatabase(gDatabasePath);
}

db::Database openDatabase(const QString& path) {
    return db::Database::open(path, settings::connectString());
}

} // namespace records
