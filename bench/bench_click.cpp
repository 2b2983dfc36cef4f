// Times a click on an ancestor box of the chart that edits or adds a horse, from the click to the
// refilled chart, with the action chooser and the horse dialog answered at once, against the lookups and
// writes of the same result done with plain SQLite calls.
//   bench_click FILE.mdb HORSE [--rounds R] [--password P]
// Each side works on its own copy of FILE.mdb (made next to it and removed at the end). HORSE is the
// main horse. An edit round changes the colour of the ancestor in boxes 0 to 29 that the fewest records
// name as parent, to one of two colours by turns; an add round first (untimed) sets the main horse's sire
// to "Unknown" on both copies, then adds a new sire in box 0. The plain side opens the file once per
// round, looks up each name of the chart once through one prepared statement (generations 2 to 7, the
// accomplishments, registration numbers and the panel), and writes only what changes, in one
// transaction. The aim: ours takes at most twice as long as the plain side.

#include "BenchSupport.h"
#include "chart/MainWindow.h"
#include "database/Records.h"
#include "editing/ChartDialogs.h"
#include "platform/Pointer.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

volatile std::size_t gSink = 0;

void check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "bench_click: %s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void run(sqlite3* db, const char* sql, const QList<QByteArray>& values = {}) {
    sqlite3_stmt* stmt = nullptr;
    check(db, sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), "prepare");
    for (qsizetype i = 0; i < values.size(); ++i)
        sqlite3_bind_text(stmt, int(i + 1), values[i].constData(), int(values[i].size()), SQLITE_STATIC);
    check(db, sqlite3_step(stmt), "step");
    sqlite3_finalize(stmt);
}

QString text(sqlite3_stmt* stmt, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(t ? t : "");
}

// The plain side's reads: one statement, each name of the chart looked up once.
class Lookups {
public:
    explicit Lookups(sqlite3* db) : db_(db) {
        check(db_,
              sqlite3_prepare_v2(db_,
                                 "SELECT sire, dam, reg, awards, Owner, breed, Color, markings, birthdate, "
                                 "Sex, Height, nickname, Picture FROM Pedigree WHERE prodogy = ?1",
                                 -1, &stmt_, nullptr),
              "prepare");
    }
    ~Lookups() { sqlite3_finalize(stmt_); }
    Lookups(const Lookups&) = delete;
    Lookups& operator=(const Lookups&) = delete;

    // Reads the fields of one horse; false when it has no record.
    bool read(const QString& name, int fields, QStringList* out = nullptr) {
        const QByteArray key = name.toUtf8();
        sqlite3_bind_text(stmt_, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        const bool found = sqlite3_step(stmt_) == SQLITE_ROW;
        if (found) {
            for (int column = 0; column < fields; ++column) {
                const QString value = text(stmt_, column);
                gSink = gSink + std::size_t(value.size());
                if (out)
                    *out << value;
            }
        }
        sqlite3_reset(stmt_);
        return found;
    }

    // The chart of the main horse: generations 2 to 7 from the parents of every name down to generation
    // 6, each name read once, and the main horse's panel fields.
    void chart(const QString& main) {
        QHash<QString, bool> seen;
        QStringList generation{main};
        read(main, 13);
        for (int g = 1; g <= 6; ++g) {
            QStringList next;
            for (const QString& name : generation) {
                QStringList fields;
                if (name == QLatin1String("Unknown") || name.isEmpty() || seen.contains(name) ||
                    !read(name, 4, &fields)) {
                    next << QStringLiteral("Unknown") << QStringLiteral("Unknown");
                    continue;
                }
                seen.insert(name, true);
                next << fields.at(0) << fields.at(1);
            }
            generation = next;
        }
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Medians of rounds run by turns, each side after its own untimed setup.
struct Timing {
    std::vector<double> ours, plain;
};

} // namespace

int main(int argc, char** argv) {
    bench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const bench::Arguments args = bench::parseArguments(
        app.arguments(), 2, 21, "bench_click FILE.mdb HORSE [--rounds R] [--password P]");
    const QString source = QFileInfo(args.positional.at(0)).absoluteFilePath();
    const QString horse = args.positional.at(1);
    qputenv("BLOODLINERY_PASSWORD", args.password.toUtf8());

    QTemporaryDir folder;
    const QString oursPath = folder.path() + QStringLiteral("/Bloodlinery.mdb");
    const QString plainPath = folder.path() + QStringLiteral("/plain.mdb");
    for (const QString& copy : {oursPath, plainPath}) {
        if (!QFile::copy(source, copy)) {
            std::fprintf(stderr, "bench_click: cannot copy %s\n", qPrintable(source));
            return 1;
        }
    }
    qputenv("BLOODLINERY_HOME", folder.path().toUtf8());
    const QByteArray plainFile = QFile::encodeName(plainPath);

    MainWindow window(true);
    window.Form_Load();
    window.setMainText(horse);

    // The ancestor on the chart that the fewest records name as parent: its edit touches the fewest rows.
    int box = -1;
    int foals = 0;
    {
        sqlite3* db = bench::plainOpen(plainFile);
        sqlite3_stmt* count = nullptr;
        check(db,
              sqlite3_prepare_v2(db, "SELECT count(*) FROM Pedigree WHERE sire = ?1 OR dam = ?1", -1, &count,
                                 nullptr),
              "prepare");
        for (int i = 0; i < 30; ++i) {
            const QString name = window.txt[size_t(i)]->text();
            if (name.isEmpty() || name == QLatin1String("Unknown"))
                continue;
            const QByteArray key = name.toUtf8();
            sqlite3_bind_text(count, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            sqlite3_step(count);
            const int n = sqlite3_column_int(count, 0);
            sqlite3_reset(count);
            if (box < 0 || n < foals) {
                box = i;
                foals = n;
            }
        }
        sqlite3_finalize(count);
        sqlite3_close(db);
    }
    if (box < 0) {
        std::fprintf(stderr, "bench_click: %s has no known ancestor\n", qPrintable(horse));
        return 1;
    }
    const QString edited = window.txt[size_t(box)]->text();

    // The chooser and the horse dialog answered at once, as their buttons would.
    QString choice;
    QString newName;
    QString colour;
    editing::chartDialogs().chooser = [&](QWidget*) {
        if (choice == QLatin1String("Edit"))
            gEdit = choice;
        else
            gAdd = choice;
    };
    editing::chartDialogs().horseDialog = [&](QWidget*) {
        if (gEdit == QLatin1String("Edit")) {
            gName = gSubjectName;
            gColor = colour;
            gRegNew = gReg = gRegOld;
        } else {
            gName = newName;
            gReg = gRegNew = QStringLiteral("Unknown");
            gSex = QStringLiteral("Sire");
            for (QString* value :
                 {&gBreed, &gColor, &gOwner, &gHeight, &gMarkings, &gBirthdate, &gNickname, &gAwards})
                *value = QStringLiteral("Unknown");
        }
        if (gPicture.isEmpty())
            gPicture = QStringLiteral("Unknown");
        pointer::hourglass();
    };

    Timing edit, add;
    const auto colours = std::pair{QStringLiteral("Bench Grey"), QStringLiteral("Bench Bay")};
    for (int round = 0; round <= args.rounds; ++round) {
        colour = round % 2 ? colours.second : colours.first;
        const QByteArray value = colour.toUtf8();

        choice = QStringLiteral("Edit");
        auto start = bench::Clock::now();
        window.txt_Click(box);
        const double o = bench::microseconds(bench::Clock::now() - start);

        start = bench::Clock::now();
        {
            sqlite3* db = bench::plainOpen(plainFile);
            {
                Lookups lookups(db);
                QStringList loaded; // the record loaded into the horse dialog
                lookups.read(edited, 13, &loaded);
                run(db, "BEGIN IMMEDIATE");
                run(db, "UPDATE Pedigree SET Color = ?1 WHERE prodogy IN (?2, ?3) AND Color = ?4",
                    {value, edited.toUtf8(), records::companionName(edited).toUtf8(), loaded.at(6).toUtf8()});
                run(db, "COMMIT");
                lookups.chart(horse);
            }
            sqlite3_close(db);
        }
        const double p = bench::microseconds(bench::Clock::now() - start);
        if (round > 0) {
            edit.ours.push_back(o);
            edit.plain.push_back(p);
        }
    }

    for (int round = 0; round <= args.rounds; ++round) {
        newName = QStringLiteral("Bench Sire %1").arg(round);
        const QByteArray name = newName.toUtf8();
        const QByteArray main = horse.toUtf8();
        for (const QString& path : {oursPath, plainPath}) {
            sqlite3* db = bench::plainOpen(QFile::encodeName(path));
            run(db, "UPDATE Pedigree SET sire = 'Unknown' WHERE prodogy = ?1", {main});
            sqlite3_close(db);
        }
        window.setMainText(horse);

        choice = QStringLiteral("Add");
        auto start = bench::Clock::now();
        window.txt_Click(0);
        const double o = bench::microseconds(bench::Clock::now() - start);

        start = bench::Clock::now();
        {
            sqlite3* db = bench::plainOpen(plainFile);
            {
                Lookups lookups(db);
                if (lookups.read(newName, 1)) // the name must be free
                    std::exit(1);
                run(db, "BEGIN IMMEDIATE");
                run(db, "UPDATE Pedigree SET sire = ?1 WHERE prodogy = ?2", {name, main});
                const char* insert = "INSERT INTO Pedigree (prodogy, sire, dam, reg, breed, Color, Owner, "
                                     "Height, markings, birthdate, nickname, awards, Sex, Picture) VALUES "
                                     "(?1, ?2, 'Unknown', 'Unknown', 'Unknown', 'Unknown', 'Unknown', "
                                     "'Unknown', 'Unknown', 'Unknown', 'Unknown', 'Unknown', 'Sire', "
                                     "'Unknown')";
                run(db, insert, {name, "Unknown"});
                run(db, insert, {records::companionName(newName).toUtf8(), name});
                run(db, "COMMIT");
                lookups.chart(horse);
            }
            sqlite3_close(db);
        }
        const double p = bench::microseconds(bench::Clock::now() - start);
        if (round > 0) {
            add.ours.push_back(o);
            add.plain.push_back(p);
        }
    }

    // Both copies must hold the same result.
    const char* rows = "SELECT group_concat(prodogy || '|' || sire || '|' || dam || '|' || Color, ';') FROM "
                       "(SELECT * FROM Pedigree WHERE prodogy IN (?1, ?2) OR prodogy LIKE '%Bench Sire%' "
                       "ORDER BY prodogy)";
    QStringList results;
    for (const QString& path : {oursPath, plainPath}) {
        sqlite3* db = bench::plainOpen(QFile::encodeName(path));
        sqlite3_stmt* stmt = nullptr;
        check(db, sqlite3_prepare_v2(db, rows, -1, &stmt, nullptr), "prepare");
        const QByteArray a = edited.toUtf8(), b = horse.toUtf8();
        sqlite3_bind_text(stmt, 1, a.constData(), int(a.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, b.constData(), int(b.size()), SQLITE_STATIC);
        sqlite3_step(stmt);
        results << text(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    const bool same = results.at(0) == results.at(1) && window.txt[0]->text() == newName;
    if (!same)
        std::fprintf(stderr, "bench_click: ours %s\nplain %s\n", qPrintable(results.at(0)),
                     qPrintable(results.at(1)));

    std::printf("\nclicks on the chart of %s: the colour of %s (box %d, parent in %d records) and a new "
                "sire in box 0; %d rounds (median)\n\n",
                qPrintable(horse), qPrintable(edited), box, foals, args.rounds);
    bench::printHeader("µs");
    const double editOurs = bench::median(edit.ours), editPlain = bench::median(edit.plain);
    const double addOurs = bench::median(add.ours), addPlain = bench::median(add.plain);
    bench::printRatio("edit click to refilled chart", editOurs, editPlain);
    bench::printRatio("add click to refilled chart", addOurs, addPlain);
    std::printf("%-40s %12s %12s %8s  %-13s %s\n", "same register and chart on both sides", "-", "-", "-",
                "equal", same ? "PASS" : "DIFFER");
    const bool met = editOurs <= 2 * editPlain && addOurs <= 2 * addPlain && same;
    return met ? 0 : 1;
}
