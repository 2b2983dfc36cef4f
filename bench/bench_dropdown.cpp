// Times the horse dialog's Breed and Owner lists on a large register with many owners, from the click
// on the list's arrow to the list shown and painted: the first drop-down of a visit, which reads the
// stored values and adds every one the list lacks, and a second one, which finds nothing new.
//   bench_dropdown FILE.mdb [--rounds R] [--password P]
// The owners' register is FILE.mdb itself when it holds 20,000 owners or more (or one a horse);
// otherwise one of as many horses and 20,000 owners, made beside it by gen_register once
// (FILE-owners-20000.mdb). Runs offscreen when no display is set. The aims: each drop-down under
// 100 ms; the owner list at most twice as long as reading the same owners plainly (one connection, one
// read transaction, one prepared statement seeking from each owner to the next). Exits non-zero when a
// figure misses its aim, or when a list does not hold what the register holds in the query's order.

#include "BenchSupport.h"
#include "editing/HorseDialog.h"
#include "platform/RealServices.h"
#include "shared/Globals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kOwners = 20000;

// The distinct texts of a column as plainly as they can be read: one seek past each to the next.
QStringList plainDistinct(const QByteArray& path, const char* column) {
    sqlite3* db = bench::plainOpen(path);
    const QByteArray sql = QByteArray("SELECT ") + column + " FROM Pedigree WHERE " + column +
                           " > ?1 ORDER BY " + column + " LIMIT 1";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr); // one read transaction for all the seeks
    QStringList texts;
    QByteArray last("");
    for (;;) {
        sqlite3_bind_text(stmt, 1, last.constData(), int(last.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_ROW)
            break;
        last = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                          sqlite3_column_bytes(stmt, 0));
        texts << QString::fromUtf8(last);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return texts;
}

int horsesIn(const QByteArray& path) {
    sqlite3* db = bench::plainOpen(path);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM Pedigree WHERE prodogy NOT GLOB 'zzzzz*'", -1, &stmt,
                       nullptr);
    const int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

// FILE itself, or the register of its size with many owners beside it, made when missing.
QString ownersRegister(const QString& file, const QString& password) {
    const QByteArray path = QFile::encodeName(file);
    const int horses = horsesIn(path);
    if (plainDistinct(path, "Owner").size() >= std::min(kOwners, horses))
        return file;
    QString made = file;
    made.replace(QRegularExpression(QStringLiteral("\\.mdb$")), QString());
    made += QStringLiteral("-owners-%1.mdb").arg(kOwners);
    if (!QFileInfo::exists(made)) {
        const QString generator = QCoreApplication::applicationDirPath() + QStringLiteral("/gen_register");
        std::fprintf(stderr, "bench_dropdown: making %s\n", qPrintable(made));
        // The generator prints the first horse's name, which is no figure of this benchmark.
        QProcess generate;
        generate.setStandardOutputFile(QProcess::nullDevice());
        generate.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        generate.start(generator, {made, QString::number(horses), QStringLiteral("--owners"),
                                   QString::number(kOwners), QStringLiteral("--password"), password});
        const bool finished = generate.waitForFinished(-1);
        const int rc = finished && generate.exitStatus() == QProcess::NormalExit ? generate.exitCode() : 1;
        if (rc != 0 || !QFileInfo::exists(made)) {
            std::fprintf(stderr, "bench_dropdown: gen_register failed on %s\n", qPrintable(made));
            std::exit(1);
        }
    }
    return made;
}

// Notes the first paint of a drop-down's rows.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The user's click on the list's arrow, then the events until its rows are on the screen; the time
// from the press to that moment in ms, or < 0 when the list did not show.
double clickToShownList(QComboBox* combo) {
    PaintWatch watch;
    QWidget* viewport = combo->view()->viewport();
    viewport->installEventFilter(&watch);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.subControls = QStyle::SC_All;
    const QPoint at = combo->style()
                          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo)
                          .center();
    const auto start = bench::Clock::now();
    QMouseEvent press(QEvent::MouseButtonPress, at, combo->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(combo, &press);
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    const double ms = bench::milliseconds(bench::Clock::now() - start);
    viewport->removeEventFilter(&watch);
    const bool shown = watch.painted && combo->view()->isVisible();
    combo->hidePopup();
    QCoreApplication::processEvents();
    return shown ? ms : -1;
}

QStringList items(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

int main(int argc, char** argv) {
    bench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const bench::Arguments args =
        bench::parseArguments(app.arguments(), 1, 11, "bench_dropdown FILE.mdb [--rounds R] [--password P]");
    qputenv("BLOODLINERY_PASSWORD", args.password.toUtf8());
    const QString file = ownersRegister(args.positional.first(), args.password);
    const QByteArray path = QFile::encodeName(file);
    RealServices services;
    setServices(&services);
    gDatabasePath = file;

    struct Figures {
        std::vector<double> first, again, plain;
        QStringList shown, plainTexts;
    };
    Figures owners, breeds;
    for (int round = 0; round <= args.rounds; ++round) {
        gNew = QStringLiteral("New");
        HorseDialog dialog; // a visit starts with the design's lists
        gNew.clear();
        dialog.show();
        QCoreApplication::processEvents();
        for (const bool owner : {true, false}) {
            Figures& f = owner ? owners : breeds;
            QComboBox* combo = owner ? dialog.cboOwner : dialog.cboBreed;
            const double first = clickToShownList(combo);
            const double again = clickToShownList(combo);
            const auto start = bench::Clock::now();
            const QStringList plain = plainDistinct(path, owner ? "Owner" : "breed");
            const double read = bench::milliseconds(bench::Clock::now() - start);
            if (first < 0 || again < 0) {
                std::fprintf(stderr, "bench_dropdown: the %s list did not show\n", owner ? "owner" : "breed");
                return 1;
            }
            f.shown = items(combo);
            f.plainTexts = plain;
            if (round > 0) { // the first round warms up
                f.first.push_back(first);
                f.again.push_back(again);
                f.plain.push_back(read);
            }
        }
        dialog.hide();
    }
    // The owner list starts empty and takes the owners in the order read; the breed list holds the
    // built-in breeds besides the stored ones, each once.
    const QSet<QString> breedSet(breeds.shown.cbegin(), breeds.shown.cend());
    bool same = owners.shown == owners.plainTexts && breedSet.size() == breeds.shown.size();
    for (const QString& breed : std::as_const(breeds.plainTexts))
        same = same && breedSet.contains(breed);
    if (!same) {
        std::fprintf(stderr, "bench_dropdown: the lists differ from the values read plainly\n");
        return 1;
    }
    std::printf("\nhorse dialog's lists on %s: %d owners, %d breeds; click to the list shown; %d rounds "
                "(median)\n\n",
                qPrintable(QFileInfo(file).fileName()), int(owners.shown.size()), int(breeds.shown.size()),
                args.rounds);
    bench::printHeader("ms");
    bench::printLimit("owner list: first drop-down", bench::median(owners.first), 100);
    bench::printRatio("owner list: against the owners read plainly", bench::median(owners.first),
                      bench::median(owners.plain));
    bench::printLimit("owner list: drop-down again", bench::median(owners.again), 100);
    bench::printLimit("breed list: first drop-down", bench::median(breeds.first), 100);
    bench::printLimit("breed list: drop-down again", bench::median(breeds.again), 100);
    return bench::exitStatus();
}
