#include "reports/ReportData.h"
#include "database/Records.h"

namespace reports {

RecordRows readRows(const Template& tmpl, const QString& dataFile) {
    RecordRows rows;
    if (tmpl.recordSource.isEmpty())
        return rows;
    for (const Section& section : tmpl.sections) {
        for (const Field& field : section.fields) {
            if (field.kind == FieldKind::Data && !rows.columns.contains(field.column, Qt::CaseInsensitive))
                rows.columns << field.column;
        }
    }
    try {
        db::Database database = records::openDatabase(dataFile);
        if (rows.columns.isEmpty()) {
            // Only the number of rows matters: each formats the detail once.
            db::Recordset query = database.openQuery(tmpl.recordSource);
            rows.count = query.recordCount();
        } else {
            rows.values = database.readColumns(tmpl.recordSource, rows.columns);
            rows.count = rows.values.first().size();
        }
        database.close();
    } catch (const db::DbError& e) {
        throw ReportError(dataFile, e.description());
    }
    return rows;
}

} // namespace reports
