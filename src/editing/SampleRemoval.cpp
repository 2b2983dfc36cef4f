/*
 * Flags the options record and deletes the rows marked Original 'Y' in one transaction, rolling
 * back and re-raising any database error.
 */
#include "editing/SampleRemoval.h"
#include "database/Records.h"

namespace editing {

void removeSampleHorses() {
    db::Database database = records::openDatabase();
    database.beginTrans();
    try {
        db::Recordset options = database.openTable(records::kOptions);
        options.edit();
        options.setField(QStringLiteral("Remove"), QStringLiteral("Yes"));
        options.update();
        options.close();
        database.execute(QStringLiteral("DELETE FROM Pedigree WHERE Original = 'Y'"));
        database.commitTrans();
    } catch (const db::DbError&) {
        database.rollback();
        throw;
    }
    // Reached only after the commit; an error leaves before it.
    database.close();
}

} // namespace editing
