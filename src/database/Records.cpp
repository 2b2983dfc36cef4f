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

QString parentListSource(bool isSire) {
    // One row for each spelling of a name, read in the order of the name-key index: a spelling stands
    // for its name when it is a horse's name; under a key where no horse's name is stored as a parent
    // (the links of a removed horse), its first spelling does. The test runs once a spelling, not once
    // a row, and each of its look-ups seeks on an index.
    return QStringLiteral(
               "SELECT %1 FROM Pedigree AS p WHERE %1 > '' AND %1 <> 'Unknown' GROUP BY namekey(%1), %1 "
               "COLLATE BINARY HAVING EXISTS (SELECT 1 FROM Pedigree AS h WHERE h.prodogy = p.%1 AND "
               "+h.prodogy = p.%1 COLLATE BINARY) OR (NOT EXISTS (SELECT 1 FROM Pedigree AS h WHERE "
               "namekey(h.prodogy) = namekey(p.%1) AND EXISTS (SELECT 1 FROM Pedigree AS q WHERE q.%1 = "
               "h.prodogy AND +q.%1 = h.prodogy COLLATE BINARY)) AND NOT EXISTS (SELECT 1 FROM Pedigree AS "
               "q WHERE namekey(q.%1) = namekey(p.%1) AND q.%1 < p.%1 COLLATE BINARY)) ORDER BY namekey(%1), "
               "%1 COLLATE BINARY")
        .arg(isSire ? QStringLiteral("sire") : QStringLiteral("dam"));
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
