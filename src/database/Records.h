#pragma once

#include "database/Database.h"

#include <QString>
#include <QVariant>

// Tables, fields and the conventions of the records of the database file.
namespace records {

inline const QString kPedigree = QStringLiteral("Pedigree");
inline const QString kOptions = QStringLiteral("Options");
inline const QString kProdPrint = QStringLiteral("ProdPrint");
inline const QString kProdogyIndex = QStringLiteral("Prodogy");
inline const QString kUnknown = QStringLiteral("Unknown");
inline const QString kCompanionPrefix = QStringLiteral("zzzzz");

// The hidden row kept for every horse, through which every stallion is a sire and every mare a dam.
inline QString companionName(const QString& horse) {
    return kCompanionPrefix + horse;
}

// The register's word for a missing sire or dam: a name equal to it to the engine (any letter case).
bool isUnknownName(const QString& name);
// A name that begins with the companion records' prefix to the engine (in any letter case).
bool hasCompanionPrefix(const QString& name);
// The condition of a list of horses that leaves the companion records out: every name that begins with
// the prefix as the engine compares names (any letter case, a mark on a letter), as the horse dialog
// refuses such names; an older file may hold a horse named "ZZZZZ Top". A test by sort order would also
// leave out every name that sorts after it, such as one in Greek or Cyrillic letters.
inline const QString kHorseRecordsOnly = QStringLiteral("namekey(prodogy) NOT GLOB 'zzzzz*'");

// The record source of the distinct sire (isSire) or dam names, in name order: one name for each name
// key, and where an older file holds horses whose names share a key ("Étoile" and "ÉTOILE"), each of
// their spellings, so that each can be picked.
QString parentListSource(bool isSire);

// The attributes that a horse record and its companion record share.
inline const QStringList kHorseAttributes = {
    QStringLiteral("reg"),      QStringLiteral("Sex"),       QStringLiteral("breed"),
    QStringLiteral("Color"),    QStringLiteral("Owner"),     QStringLiteral("Height"),
    QStringLiteral("markings"), QStringLiteral("birthdate"), QStringLiteral("nickname"),
    QStringLiteral("awards"),   QStringLiteral("Picture")};

// A Yes/No field counts as set only when it holds true; no value counts as false.
bool isTrue(const QVariant& value);

// A colour number stored as a number or as its decimal text; the fallback when it is neither.
long colourNumber(const QVariant& value, long fallback);

// Opens the program's database file (gDatabasePath) with the connect string of the settings.
db::Database openDatabase();
// Opens a given file with the connect string of the settings.
db::Database openDatabase(const QString& path);

} // namespace records
