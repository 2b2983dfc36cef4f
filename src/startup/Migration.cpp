#include "startup/Migration.h"
#include "database/Records.h"
#include "platform/FileLookup.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "shared/Globals.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <csignal>
#include <optional>

namespace startup {

namespace {

const QString kOlderFile = QStringLiteral("Pedigree.mdb");
const QString kRenamedFile = QStringLiteral("Pedigree.old");

const QStringList kCopiedOptions = {QStringLiteral("Color"), QStringLiteral("textcolor"),
                                    QStringLiteral("Remove"), QStringLiteral("firstime")};
const QStringList kCopiedHorseFields = {
    QStringLiteral("prodogy"),  QStringLiteral("sire"),      QStringLiteral("dam"),
    QStringLiteral("reg"),      QStringLiteral("Sex"),       QStringLiteral("breed"),
    QStringLiteral("Color"),    QStringLiteral("Owner"),     QStringLiteral("Height"),
    QStringLiteral("markings"), QStringLiteral("birthdate"), QStringLiteral("nickname"),
    QStringLiteral("Picture"),  QStringLiteral("awards")};

// The indexes of the file that comes with this build (data/schema.sql), which a file made by an
// earlier build gets at start: all of them are on Pedigree, and none refuses two rows of one name key,
// which older files may hold.
struct Index {
    const char* name;
    const char* definition;
};
constexpr Index kIndexes[] = {
    {"Prodogy", "CREATE INDEX Prodogy ON Pedigree (namekey(prodogy))"},
    {"PedigreeNames", "CREATE INDEX PedigreeNames ON Pedigree (namekey(prodogy), prodogy)"},
    {"PedigreeProdogy", "CREATE INDEX PedigreeProdogy ON Pedigree (prodogy)"},
    {"PedigreeSire", "CREATE INDEX PedigreeSire ON Pedigree (sire)"},
    {"PedigreeDam", "CREATE INDEX PedigreeDam ON Pedigree (dam)"},
    {"PedigreeSireNames", "CREATE INDEX PedigreeSireNames ON Pedigree (namekey(sire), sire COLLATE BINARY)"},
    {"PedigreeDamNames", "CREATE INDEX PedigreeDamNames ON Pedigree (namekey(dam), dam COLLATE BINARY)"},
    {"PedigreeBreed", "CREATE INDEX PedigreeBreed ON Pedigree (breed)"},
    {"PedigreeOwner", "CREATE INDEX PedigreeOwner ON Pedigree (Owner)"},
};

// An index's definition as the file stores it, without the blanks and letter case that do not change it.
QString comparable(const QString& definition) {
    QString text = definition.toLower();
    text.remove(QRegularExpression(QStringLiteral("\\s+")));
    return text;
}

constexpr int kFileAccessError = 75;
constexpr int kNamesListed = 20;

// Lets the crash tests stop the program dead at a named step, as a kill or a power loss would.
void stopPoint(const char* step) {
    static const QByteArray wanted = qgetenv("BLOODLINERY_KILL_AT");
    if (wanted == step)
        std::raise(SIGKILL);
}

QString olderPath(const QString& folder) {
    return folder + QLatin1Char('/') + kOlderFile;
}

void renameOlderFile(const QString& folder) {
    if (!QFile::rename(olderPath(folder), folder + QLatin1Char('/') + kRenamedFile))
        throw db::DbError(kFileAccessError,
                          QStringLiteral("Path/File access error: cannot rename '%1' to '%2'.")
                              .arg(kOlderFile, kRenamedFile));
}

// The older file is known by its contents. The engine opens and closes it first, so that whatever a
// crash of its own left behind is settled and every start reads the same digest of the same file.
QString settledDigest(const QString& path) {
    records::openDatabase(path).close();
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw db::DbError(kFileAccessError,
                          QStringLiteral("Path/File access error: cannot read '%1'.").arg(kOlderFile));
    return QString::fromLatin1(hash.result().toHex());
}

// The copy of an older file is committed together with a row of table Migration naming its digest
// and the names still to be told. Finding that row while the older file is still in place means that
// an earlier start was cut short after its commit: the copy is whole and must not be made again.
std::optional<QStringList> committedCopy(db::Database& newer, const QString& digest) {
    const QStringList tables =
        newer
            .readColumns(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = "
                                        "'Migration' COLLATE NOCASE"),
                         {QStringLiteral("name")})
            .first();
    if (tables.isEmpty())
        return std::nullopt;
    const QStringList rows =
        newer
            .readColumns(QStringLiteral("SELECT notCopied FROM Migration WHERE digest = ?"),
                         {QStringLiteral("notCopied")}, {digest})
            .first();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().isEmpty() ? QStringList() : rows.first().split(QLatin1Char('\n'));
}

void markCopy(db::Database& newer, const QString& digest, const QStringList& notCopied) {
    // Files made before the table was part of the schema get it with their first migration.
    newer.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Migration (digest TEXT, notCopied TEXT)"));
    newer.execute(QStringLiteral("INSERT INTO Migration (digest, notCopied) VALUES (?, ?)"),
                  {digest, notCopied.isEmpty() ? QVariant() : QVariant(notCopied.join(QLatin1Char('\n')))});
}

// Makes room in the register for a record of this name: true when it holds none, or held a sample
// horse of that name, which goes with its companion record; false for a horse of the user's own.
bool makeRoom(db::Recordset& horses, const QString& name, QSet<QString>& samples) {
    horses.seek(QStringLiteral("="), name);
    if (horses.noMatch())
        return true;
    const QString found = horses.text(QStringLiteral("prodogy"));
    if (!samples.remove(found))
        return false;
    horses.deleteRecord();
    horses.seek(QStringLiteral("="), records::companionName(found));
    if (!horses.noMatch() && samples.remove(horses.text(QStringLiteral("prodogy"))))
        horses.deleteRecord();
    return true;
}

// Copies the older file's horse records. No name comes to stand twice in the register (names compared
// as the engine compares them): the user's older horse takes the place of a sample horse of its name,
// and is left out where the register holds a horse of the user's own of that name. Returns the names
// left out, companion records aside.
QStringList copyHorses(db::Database& older, db::Database& newer) {
    const QStringList sampleNames =
        newer
            .readColumns(QStringLiteral("SELECT prodogy FROM Pedigree WHERE Original = ?"),
                         {QStringLiteral("prodogy")}, {QStringLiteral("Y")})
            .first();
    QSet<QString> samples(sampleNames.begin(), sampleNames.end());

    db::Recordset olderHorses = older.openTable(records::kPedigree);
    db::Recordset newerHorses = newer.openTable(records::kPedigree);
    newerHorses.setIndex(records::kProdogyIndex);
    QStringList notCopied;
    QSet<QString> listed;
    const int rows = olderHorses.recordCount();
    for (int i = 0; i < rows; ++i, olderHorses.moveNext()) {
        const QVariant name = olderHorses.field(QStringLiteral("prodogy"));
        if (!name.isNull() && !makeRoom(newerHorses, name.toString(), samples)) {
            const QString text = name.toString();
            if (!text.startsWith(records::kCompanionPrefix) && !listed.contains(text)) {
                listed.insert(text);
                notCopied << text;
            }
            continue;
        }
        newerHorses.addNew();
        for (const QString& field : kCopiedHorseFields)
            newerHorses.setField(field, olderHorses.field(field));
        const QVariant original = olderHorses.field(QStringLiteral("Original"));
        if (!original.isNull())
            newerHorses.setField(QStringLiteral("Original"), original);
        newerHorses.update();
        stopPoint("horse");
    }
    olderHorses.close();
    newerHorses.close();
    return notCopied;
}

QString notCopiedMessage(const QStringList& names) {
    QString text = QStringLiteral("These horses of the older database file were not copied, because the "
                                  "register already holds a horse of the same name:\n\n") +
                   names.mid(0, kNamesListed).join(QLatin1Char('\n'));
    if (names.size() > kNamesListed)
        text += QStringLiteral("\nand %1 more").arg(names.size() - kNamesListed);
    return text + QStringLiteral("\n\nThe older file keeps them as Pedigree.old.");
}

// What follows the committed copy. A start that finds the copy committed but the older file still in
// place takes these steps again, telling the names that were not told yet.
void finish(const QString& folder, db::Database& newer, const QString& digest, const QStringList& notCopied) {
    // The register holds the copy from here on: the backup warning is due even when a step below fails.
    gNewBackup = QStringLiteral("NewBackup");
    if (!notCopied.isEmpty()) {
        services().msgBox(notCopiedMessage(notCopied), mb::Exclamation, appTitle());
        newer.execute(QStringLiteral("UPDATE Migration SET notCopied = NULL WHERE digest = ?"), {digest});
    }
    stopPoint("told");
    newer.close();
    renameOlderFile(folder);
    stopPoint("renamed");
}

} // namespace

void migrate(const QString& folder, const QString& pathPed) {
    const QString digest = settledDigest(olderPath(folder));
    db::Database older = records::openDatabase(olderPath(folder));
    db::Recordset olderOptions = older.openTable(records::kOptions);
    db::Database newer = records::openDatabase(pathPed);
    if (const std::optional<QStringList> untold = committedCopy(newer, digest)) {
        olderOptions.close();
        older.close();
        finish(folder, newer, digest, *untold);
        return;
    }
    db::Recordset newerOptions = newer.openTable(records::kOptions);

    QStringList notCopied;
    newer.beginTrans();
    try {
        newerOptions.addNew();
        try {
            for (const QString& name : kCopiedOptions)
                newerOptions.setField(name, olderOptions.field(name));
        } catch (const db::DbError& e) {
            if (e.number() != db::ErrNoCurrentRecord)
                throw;
            // An older file without an options record: nothing is copied, but it is retired all the same.
            newerOptions.cancelUpdate();
            newer.rollback();
            newerOptions.close();
            newer.close();
            olderOptions.close();
            older.close();
            renameOlderFile(folder);
            return;
        }
        newerOptions.setField(QStringLiteral("optQuality1"), true);
        newerOptions.setField(QStringLiteral("chkColor"), true);
        newerOptions.setField(QStringLiteral("txtCopies"), 1);
        newerOptions.setField(QStringLiteral("cboGen"), 5);
        for (const char* name : {"chkAwards", "chkReg", "chkPicture", "optLandScape", "chkGeneral"})
            newerOptions.setField(QString::fromLatin1(name), true);
        newerOptions.update();
        newerOptions.close();
        olderOptions.close();
        stopPoint("options");

        notCopied = copyHorses(older, newer);
        older.close();
        stopPoint("copied");
        markCopy(newer, digest, notCopied);
        stopPoint("marked");
        newer.commitTrans();
    } catch (...) {
        newer.rollback();
        throw;
    }
    stopPoint("committed");
    finish(folder, newer, digest, notCopied);
}

void addIndexes(const QString& path) {
    try {
        db::Database database = records::openDatabase(path);
        const QList<QStringList> found = database.readColumns(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"),
            {QStringLiteral("name"), QStringLiteral("sql")});
        QHash<QString, QString> present; // by lower-case name, the definition as compared
        for (qsizetype i = 0; i < found.at(0).size(); ++i)
            present.insert(found.at(0).at(i).toLower(), comparable(found.at(1).at(i)));
        for (const Index& index : kIndexes) {
            const QString name = QString::fromLatin1(index.name);
            const QString definition = QString::fromLatin1(index.definition);
            const auto it = present.constFind(name.toLower());
            if (it != present.constEnd() && *it == comparable(definition))
                continue;
            // One transaction for each index: a start cut short keeps the indexes made before it, and
            // the name index is never missing, not even while it is made anew on the name key.
            database.beginTrans();
            try {
                if (it != present.constEnd())
                    database.execute(QStringLiteral("DROP INDEX %1").arg(name));
                database.execute(definition);
                database.commitTrans();
            } catch (...) {
                database.rollback();
                throw;
            }
        }
        database.close();
    } catch (const db::DbError&) {
        // A file that cannot be opened or written now is answered where the program first uses it;
        // without the indexes its statements read the whole table instead.
    }
}

void splashLoad(QString& pathPed, const std::function<double()>& screenWidthTwips) {
    try {
        const QString folder = settings::programFolder();
        pathPed = settings::programFile(QStringLiteral("\\Bloodlinery.mdb"));
        // First, so that a migration into a file of an earlier build compares names as this build does.
        addIndexes(pathPed);
        if (files::lookUp(folder, QStringLiteral("\\") + kRenamedFile) != kRenamedFile &&
            files::lookUp(folder, QStringLiteral("\\") + kOlderFile) == kOlderFile)
            migrate(folder, pathPed);
        const float width = float(screenWidthTwips());
        gLayout = width >= 12000.0f ? QStringLiteral("L") : QString();
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
    }
}

} // namespace startup
