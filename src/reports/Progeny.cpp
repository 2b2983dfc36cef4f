#include "reports/Progeny.h"
#include "database/Records.h"

#include <algorithm>

namespace reports {

bool horseSelected(const ChartSelection& s) {
    return !s.sire.isEmpty() && !s.dam.isEmpty() && s.mainText != QLatin1String("Select A Horse") &&
           s.mainText != QLatin1String("Add New Horse");
}

namespace {

const QString kFindHorse =
    QStringLiteral("SELECT prodogy, Sex FROM Pedigree WHERE namekey(prodogy) = namekey(?1) ORDER BY rowid");

// The foals of a horse by the name key of their sire (dam) link, read through the index on it; beside an
// older file's other horse of the same key, only the links spelled exactly as this one's name (a test kept
// off the indexes, so that the planner reads the name key's).
QString progenyStatement(bool sire, bool exactly) {
    const QString link = sire ? QStringLiteral("sire") : QStringLiteral("dam");
    return QStringLiteral(
               "SELECT sire, prodogy, dam, reg, awards FROM Pedigree WHERE namekey(%1) = namekey(?1)%2 "
               "AND %3")
        .arg(link, exactly ? QStringLiteral(" AND +%1 = ?1 COLLATE BINARY").arg(link) : QString(),
             records::kHorseRecordsOnly);
}

} // namespace

QStringList progenyStatements() {
    return {kFindHorse, progenyStatement(true, false), progenyStatement(false, false),
            progenyStatement(true, true), progenyStatement(false, true)};
}

Progeny collectProgeny(const QString& name) {
    db::Database database = records::openDatabase();
    // The horse as a seek finds it; an older file may hold another of the same name key, told apart by
    // its spelling.
    const QList<QStringList> horses =
        database.readColumns(kFindHorse, {QStringLiteral("prodogy"), QStringLiteral("Sex")}, {name});
    if (horses[0].isEmpty())
        throw db::DbError(db::ErrNoCurrentRecord, QStringLiteral("No current record."));
    const qsizetype spelled = std::max(horses[0].indexOf(name), qsizetype(0));
    const bool sire = horses[1][spelled] == QLatin1String("Sire");
    const bool exactly = horses[0].size() > 1;

    Progeny result;
    result.templateName = sire ? kProdPrintSire : kProdPrintDam;
    static const QStringList columns{QStringLiteral("sire"), QStringLiteral("prodogy"), QStringLiteral("dam"),
                                     QStringLiteral("reg"), QStringLiteral("awards")};
    const QList<QStringList> rows =
        database.readColumns(progenyStatement(sire, exactly), columns, {horses[0][spelled]});
    result.count = int(rows.first().size());
    if (result.count == 0) {
        database.close();
        return result;
    }
    // The previous report's rows go only together with the new ones coming in: a failure midway leaves
    // the table as it was rather than half replaced.
    database.beginTrans();
    try {
        database.execute(QStringLiteral("DELETE FROM ProdPrint"));
        for (int i = 0; i < result.count; ++i) {
            database.execute(QStringLiteral("INSERT INTO ProdPrint (sire, prodogy, dam, reg, awards) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                             {rows[0][i], rows[1][i], rows[2][i], rows[3][i], rows[4][i]});
        }
        database.commitTrans();
    } catch (...) {
        database.rollback();
        throw;
    }
    database.close();
    return result;
}

} // namespace reports
