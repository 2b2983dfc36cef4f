#include "startup/Migration.h"
#include "database/Records.h"
#include "platform/FileLookup.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "shared/Globals.h"

#include <QFile>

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

constexpr int kFileAccessError = 75;

void renameOlderFile(const QString& folder) {
    if (!QFile::rename(folder + QLatin1Char('/') + kOlderFile, folder + QLatin1Char('/') + kRenamedFile))
        throw db::DbError(kFileAccessError,
                          QStringLiteral("Path/File access error: cannot rename '%1' to '%2'.")
                              .arg(kOlderFile, kRenamedFile));
}

} // namespace

void migrate(const QString& folder, const QString& pathPed) {
    db::Database older = records::openDatabase(folder + QLatin1Char('/') + kOlderFile);
    db::Recordset olderOptions = older.openTable(records::kOptions);
    db::Database newer = records::openDatabase(pathPed);
    db::Recordset newerOptions = newer.openTable(records::kOptions);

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

        db::Recordset olderHorses = older.openTable(records::kPedigree);
        db::Recordset newerHorses = newer.openTable(records::kPedigree);
        const int rows = olderHorses.recordCount();
        for (int i = 0; i < rows; ++i) {
            newerHorses.addNew();
            for (const QString& name : kCopiedHorseFields)
                newerHorses.setField(name, olderHorses.field(name));
            const QVariant original = olderHorses.field(QStringLiteral("Original"));
            if (!original.isNull())
                newerHorses.setField(QStringLiteral("Original"), original);
            newerHorses.update();
            olderHorses.moveNext();
        }
        olderHorses.close();
        newerHorses.close();
        older.close();

        renameOlderFile(folder);
        try {
            newer.commitTrans();
        } catch (...) {
            // Put the older file back so that the next start migrates it again.
            QFile::rename(folder + QLatin1Char('/') + kRenamedFile, folder + QLatin1Char('/') + kOlderFile);
            throw;
        }
    } catch (...) {
        newer.rollback();
        throw;
    }
    newer.close();
    gNewBackup = QStringLiteral("NewBackup");
}

void splashLoad(QString& pathPed, const std::function<double()>& screenWidthTwips) {
    try {
        const QString folder = settings::programFolder();
        pathPed = settings::programFile(QStringLiteral("\\Bloodlinery.mdb"));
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
