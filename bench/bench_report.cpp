// Times the list of horses on a large register: Render of HorseList.vsr to the preview and to PDF,
// against reading the same rows with plain SQLite calls and drawing the same strings, a page at a time,
// into a QPicture (or a PDF); the memory the laid-out pages keep; page turns in the preview; and how
// the cost grows with the rows.
//   bench_report FILE.mdb [--rounds R] [--password P]
// Runs offscreen when no display is set. Aims: the layout at most 3x the plain side; under 60 KB a page
// kept after the render; page turns under 50 ms; the cost a row at 100% of the rows at most 1.5x that
// at 10%.

#include "BenchSupport.h"
#include "reports/ReportControl.h"
#include "reports/ReportTemplate.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QScrollArea>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

#ifndef PROGRAM_FOLDER_DIR
#error "PROGRAM_FOLDER_DIR must name the program folder that holds HorseList.vsr"
#endif

namespace {

const char* kQuery = "SELECT prodogy, reg, Sex, sire, dam, breed, Color, birthdate, Owner FROM Pedigree "
                     "WHERE prodogy NOT GLOB 'zzzzz*' ORDER BY namekey(prodogy)";
constexpr int kRowsPerPage = 35; // the list's rows on a page where no text wraps
constexpr int kColumns[] = {0, 2300, 3800, 4400, 6600, 8800, 10100, 11400, 12500};

double rssKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

double peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss);
}

// The rows read once with one statement, each page's strings drawn at their columns into a painter
// that `nextPage` hands out.
template <typename NextPage> int plainPages(const QByteArray& path, NextPage&& nextPage) {
    sqlite3* db = bench::plainOpen(path);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &stmt, nullptr);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(160);
    QPainter* painter = nullptr;
    int row = 0, pages = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (row % kRowsPerPage == 0) {
            painter = nextPage(pages++);
            painter->setFont(font);
        }
        const int y = 1680 + (row % kRowsPerPage) * 260;
        for (int c = 0; c < 9; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            painter->drawText(720 + kColumns[c], y, QString::fromUtf8(text ? text : ""));
        }
        ++row;
    }
    nextPage(-1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return pages;
}

int plainPicture(const QByteArray& path) {
    std::vector<QPicture> pictures;
    QPainter painter;
    return plainPages(path, [&](int page) -> QPainter* {
        if (painter.isActive())
            painter.end();
        if (page < 0)
            return nullptr;
        pictures.emplace_back();
        painter.begin(&pictures.back());
        return &painter;
    });
}

int plainPdf(const QByteArray& path, const QString& pdf) {
    QPdfWriter writer(pdf);
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(300);
    QPainter painter(&writer);
    painter.scale(300 / 1440.0, 300 / 1440.0);
    return plainPages(path, [&](int page) -> QPainter* {
        if (page < 0) {
            painter.end();
            return nullptr;
        }
        if (page > 0)
            writer.newPage();
        return &painter;
    });
}

// A copy of the list's template whose record source stops after `rows` rows.
QString limitedTemplate(const QString& folder, int rows) {
    QFile in(QStringLiteral(PROGRAM_FOLDER_DIR "/HorseList.vsr"));
    in.open(QIODevice::ReadOnly);
    QByteArray text = in.readAll();
    text.replace("ORDER BY namekey(prodogy)\"",
                 "ORDER BY namekey(prodogy) LIMIT " + QByteArray::number(rows) + "\"");
    const QString path = folder + QStringLiteral("/HorseList%1.vsr").arg(rows);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(text);
    return path;
}

double renderMs(reports::ReportControl& control, const QString& templateFile, int target) {
    control.setTemplateFile(templateFile);
    control.setOutputTarget(target);
    const auto start = bench::Clock::now();
    control.Render();
    return bench::milliseconds(bench::Clock::now() - start);
}

} // namespace

int main(int argc, char** argv) {
    bench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const bench::Arguments args =
        bench::parseArguments(app.arguments(), 1, 3, "bench_report FILE.mdb [--rounds R] [--password P]");
    const QString file = args.positional.first();
    if (!QFileInfo::exists(file)) {
        std::fprintf(stderr, "bench_report: no file %s\n", qPrintable(file));
        return 1;
    }
    qputenv("BLOODLINERY_PASSWORD", args.password.toUtf8());
    QTemporaryDir scratch;
    qputenv("HOME", scratch.path().toUtf8()); // where the PDF goes where no printer is installed
    reports::ReportControl::setPdfOnlyForTesting(true);
    const QString list = QStringLiteral(PROGRAM_FOLDER_DIR "/HorseList.vsr");
    const QByteArray path = QFile::encodeName(file);
    bool met = true;

    reports::ReportControl control;
    control.resize(1280, 900);
    control.setDataFile(file);
    control.setZoom(50);
    control.show();

    // Memory: what the pages of one render keep, measured on the first render of the run.
    const double before = rssKb();
    renderMs(control, list, 0);
    const int pages = control.PageCount();
    const double kept = rssKb() - before;

    std::vector<double> ours, plain, oursPdf, plainPdfMs;
    for (int round = 0; round <= args.rounds; ++round) {
        const double o = renderMs(control, list, 0);
        auto start = bench::Clock::now();
        plainPicture(path);
        const double p = bench::milliseconds(bench::Clock::now() - start);
        if (round > 0) {
            ours.push_back(o);
            plain.push_back(p);
        }
    }
    // PDF: fewer rounds, each writes thousands of pages.
    for (int round = 0; round < qMax(1, args.rounds / 2); ++round) {
        oursPdf.push_back(renderMs(control, list, 1));
        QFile::remove(control.lastPdfFile());
        const auto start = bench::Clock::now();
        plainPdf(path, scratch.path() + QStringLiteral("/plain.pdf"));
        plainPdfMs.push_back(bench::milliseconds(bench::Clock::now() - start));
    }

    // Page turns at zoom 50 and 100: the page number set and the window's worth of the page painted.
    QScrollArea* area = control.findChild<QScrollArea*>();
    QWidget* view = area->widget();
    QImage screen(area->viewport()->size(), QImage::Format_RGB32);
    std::vector<double> turns50, turns100;
    for (int zoom : {50, 100}) {
        control.setOutputTarget(0);
        control.setZoom(zoom);
        for (int turn = 0; turn < 40; ++turn) {
            const auto start = bench::Clock::now();
            control.setPageNumber(1 + (turn * 97) % pages);
            view->render(&screen, QPoint(), QRegion(0, 0, screen.width(), screen.height()));
            (zoom == 50 ? turns50 : turns100).push_back(bench::milliseconds(bench::Clock::now() - start));
        }
    }

    // Growth: the cost a row with all rows against that with a tenth of them.
    const int tenth = 10000;
    const QString small = limitedTemplate(scratch.path(), tenth);
    std::vector<double> smallMs;
    for (int round = 0; round <= args.rounds; ++round) {
        const double ms = renderMs(control, small, 0);
        if (round > 0)
            smallMs.push_back(ms);
    }
    int horses = 0;
    {
        sqlite3* db = bench::plainOpen(path);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Pedigree WHERE prodogy NOT GLOB 'zzzzz*'", -1, &stmt,
                           nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            horses = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    std::printf("\nHorseList.vsr on %d horses: %d pages; %d rounds (median)\n\n", horses, pages, args.rounds);
    bench::printHeader("ms");
    const double oursMs = bench::median(ours), plainMs = bench::median(plain);
    bench::printRatio("Render to the preview", oursMs, plainMs, 3.0);
    met &= oursMs <= 3 * plainMs;
    const double pdfMs = bench::median(oursPdf), plainPdfMedian = bench::median(plainPdfMs);
    bench::printRatio("Render to PDF", pdfMs, plainPdfMedian, 3.0);
    met &= pdfMs <= 3 * plainPdfMedian;
    bench::printLimit("page turn at zoom 50", bench::median(turns50), 50);
    bench::printLimit("page turn at zoom 100", bench::median(turns100), 50);
    met &= bench::median(turns50) < 50 && bench::median(turns100) < 50;

    const double perRowAll = oursMs / qMax(1, horses), perRowTenth = bench::median(smallMs) / tenth;
    const double growth = perRowAll / perRowTenth;
    std::printf("%-40s %12.2f %12.2f %8.2f  at most 1.5x   %s\n", "cost a row, all rows / 10,000 (us)",
                perRowAll * 1000, perRowTenth * 1000, growth, growth <= 1.5 ? "PASS" : "OVER");
    met &= growth <= 1.5;

    const double perPage = kept / qMax(1, pages);
    std::printf("\n%-40s %12.1f %12s %8s  under 60 KB   %s\n", "memory kept a page (KB)", perPage, "-", "-",
                perPage < 60 ? "PASS" : "OVER");
    met &= perPage < 60;
    std::printf("%-40s %12.0f\n", "peak RSS (KB)", peakRssKb());
    return met ? 0 : 2;
}
