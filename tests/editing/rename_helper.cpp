// Renames a horse back and forth with the program's own edit, for ever, on the register given:
//   rename_helper FILE NAME OTHER
// It starts from whichever of the two names the register holds and prints "renamed N" after each
// rename has been committed. The test kills it in the middle of one.

#include "database/Records.h"
#include "editing/PedigreeEdits.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: rename_helper FILE NAME OTHER\n");
        return 2;
    }
    try {
        QString from = args[2], to = args[3];
        for (long count = 1;; ++count) {
            db::Database database = records::openDatabase(args[1]);
            db::Recordset table = database.openTable(records::kPedigree);
            table.setIndex(records::kProdogyIndex);
            table.seek(QStringLiteral("="), from);
            if (table.noMatch()) {
                std::swap(from, to);
                table.seek(QStringLiteral("="), from);
            }
            if (table.noMatch()) {
                std::fprintf(stderr, "rename_helper: neither name is in the register\n");
                return 1;
            }
            editing::HorseEdit edit = editing::editFromGlobals();
            edit.oldName = from;
            edit.newName = to;
            for (editing::FieldEdit& f : edit.fields)
                f.newValue = f.oldValue = table.text(f.field);
            table.close();
            editing::applyEdit(database, edit);
            database.close();
            std::printf("renamed %ld\n", count);
            std::fflush(stdout);
            std::swap(from, to);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "rename_helper: %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
}
