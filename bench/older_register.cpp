// Makes a copy of a large register as an earlier build made its files, then starts it once as the
// program does, so that the benchmarks can time a register that came from an earlier build.
//   older_register FROM.mdb TO.mdb [--password P]
// An earlier build's file has its name index on the name itself and no index on a name key, on the
// horse's own name, or on breed and owner; the start gives it those of this build. TO.mdb is written
// under a temporary name and put in place once it has been started, so that a run cut short leaves no
// half-made copy. The time of the start is printed.

#include "BenchSupport.h"
#include "startup/Migration.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

// What an earlier build's file lacks, and its name index as it made it.
const char* const kEarlierIndexes =
    "DROP INDEX Prodogy; DROP INDEX PedigreeNames; DROP INDEX PedigreeProdogy; "
    "DROP INDEX PedigreeSireNames; DROP INDEX PedigreeDamNames; "
    "DROP INDEX PedigreeBreed; DROP INDEX PedigreeOwner; "
    "CREATE INDEX Prodogy ON Pedigree (prodogy);";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bench::Arguments args =
        bench::parseArguments(app.arguments(), 2, 1, "older_register FROM.mdb TO.mdb [--password P]");
    qputenv("BLOODLINERY_PASSWORD", args.password.toUtf8());
    const QString from = args.positional.at(0);
    const QString to = args.positional.at(1);
    const QString partial = to + QStringLiteral(".partial");
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral("-journal"));
    if (!QFile::copy(from, partial)) {
        std::fprintf(stderr, "older_register: cannot copy %s\n", qPrintable(from));
        return 1;
    }
    sqlite3* db = bench::plainConnection(QFile::encodeName(partial));
    bench::plainRun(db, kEarlierIndexes);
    sqlite3_close(db);

    const auto start = bench::Clock::now();
    startup::addIndexes(partial);
    const double seconds = bench::milliseconds(bench::Clock::now() - start) / 1000;
    db = bench::plainConnection(QFile::encodeName(partial));
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index'", -1, &count, nullptr);
    const int indexes = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : 0;
    sqlite3_finalize(count);
    sqlite3_close(db);
    if (indexes != 9) {
        std::fprintf(stderr, "older_register: the start left %d indexes, not 9\n", indexes);
        return 1;
    }
    QFile::remove(to);
    if (!QFile::rename(partial, to)) {
        std::fprintf(stderr, "older_register: cannot rename %s\n", qPrintable(partial));
        return 1;
    }
    std::printf("start of the earlier build's register: %.1f s to give it the indexes of this build\n",
                seconds);
    return 0;
}
