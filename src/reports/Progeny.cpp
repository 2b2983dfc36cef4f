#include "reports/Progeny.h"
#include "database/Records.h"

namespace reports {

bool horseSelected(const ChartSelection& s) {
    return !s.sire.isEmpty() && !s.dam.isEmpty() && s.mainText != QLatin1String("Select A Horse") &&
           s.mainText != QLatin1String("Add New Horse");
}

Progeny collectProgeny(const QString& name) {
    db::Database database = records::openDatabase();
    db::Recordset table = database.openTable(records::kPedigree);
    table.setIndex(records::kProdogyIndex);
    table.seek(QStringLiteral("="), name);
    if (table.noMatch())
        throw db::DbError(db::ErrNoCurrentRecord, QStringLiteral("No current record."));
    const bool sire = table.text(QStringLiteral("Sex")) == QLatin1String("Sire");
    table.close();

    Progeny result;
    result.templateName = sire ? kProdPrintSire : kProdPrintDam;
    static const QStringList columns{QStringLiteral("sire"), QStringLiteral("prodogy"), QStringLiteral("dam"),
                                     QStringLiteral("reg"), QStringLiteral("awards")};
    const QString sql =
        QStringLiteral("SELECT sire, prodogy, dam, reg, awards FROM Pedigree WHERE %1 = ? AND %2")
            .arg(sire ? QStringLiteral("sire") : QStringLiteral("dam"), records::kHorseRecordsOnly);
    const QList<QStringList> rows = database.readColumns(sql, columns, {name});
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
