// Times the list of horses on a large register along the road a user takes: the program with its main
// window loaded, Print List (the preview opens on the first page) and then Print (to PDF, as where no
// printer is installed), the message boxes answered at once. Beside it, a plain two-pass stream written
// apart from the program's layout: the rows read with plain SQLite calls for the heights and page breaks
// first (for "Page n of N"), then read again and each page drawn straight into the PDF, each field
// measured and broken into lines only when it does not fit its column. Both PDFs are read back with
// pdftotext once and must hold the same text. Each side runs in a process of its own, so that its peak
// memory is its own. Also: the peak's growth from a report of 10,000 rows, page turns in the preview,
// and how the preview's cost a row grows with the rows.
//   bench_report FILE.mdb [--rounds R] [--password P]
// Runs offscreen when no display is set. Aims: Print List then Print at most 1.2x the plain stream, its
// peak memory under 100 MB and at most 10 MB above that of 10,000 rows; page turns under 50 ms; the
// cost a row at 100% of the rows at most 1.5x that at 10,000; under 60 KB kept a page.

#include "BenchWindow.h"
#include "chart/MainWindow.h"
#include "platform/Services.h"
#include "reports/Form1aa.h"
#include "reports/ReportControl.h"
#include "reports/ReportTemplate.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

#ifndef PROGRAM_FOLDER_DIR
#error "PROGRAM_FOLDER_DIR must name the program folder that holds HorseList.vsr"
#endif

namespace {

const char* kQuery = "SELECT prodogy, reg, Sex, sire, dam, breed, Color, birthdate, Owner FROM Pedigree "
                     "WHERE prodogy NOT GLOB 'zzzzz*' ORDER BY namekey(prodogy)";
// The list's page, in twips: the columns' left edges and widths, the body between the heads and the
// foot, and the detail's height where no text wraps.
constexpr int kColumns[] = {0, 2300, 3800, 4400, 6600, 8800, 10100, 11400, 12500};
constexpr int kWidths[] = {2180, 1380, 480, 2080, 2080, 1180, 1180, 980, 1780};
constexpr int kMargin = 720, kBodyTop = 1680, kBodyBottom = 11906 - 720 - 400, kDetail = 260;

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

QFont pixelFont(int pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The lines a text takes in a column: itself when it fits, else broken greedily at the places where a
// line may break, and inside a piece that is wider than the column by itself.
QStringList linesOf(const QString& text, const QFontMetricsF& fm, int width) {
    if (fm.horizontalAdvance(text) <= width)
        return {text};
    QStringList lines;
    QString line;
    auto fits = [&](const QString& candidate) {
        QString trimmed = candidate;
        while (trimmed.endsWith(QLatin1Char(' ')))
            trimmed.chop(1);
        return fm.horizontalAdvance(trimmed) <= width;
    };
    auto endLine = [&] {
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
        line.clear();
    };
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype to = breaks.toNextBoundary(); to > 0; to = breaks.toNextBoundary()) {
        const QString piece = text.mid(from, to - from);
        from = to;
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        if (!line.isEmpty())
            endLine();
        if (fits(piece)) {
            line = piece;
            continue;
        }
        // Wider than the column by itself: as many letters on each line as it holds.
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, piece);
        qsizetype start = 0;
        for (qsizetype end = letters.toNextBoundary(); end > 0; end = letters.toNextBoundary()) {
            if (!line.isEmpty() && !fits(line + piece.mid(start, end - start)))
                endLine();
            line += piece.mid(start, end - start);
            start = end;
        }
    }
    if (!line.isEmpty())
        endLine();
    return lines;
}

// The plain two-pass stream: heights and page breaks, then each page drawn into the PDF.
int plainStream(const QByteArray& path, const QString& pdf) {
    const QFont body = pixelFont(160, false), heading = pixelFont(160, true), title = pixelFont(280, true),
                footer = pixelFont(140, false);
    const QFontMetricsF fm(body), titleFm(title), footerFm(footer), headingFm(heading);
    const int lineHeight = int(std::ceil(fm.lineSpacing()));
    sqlite3* db = bench::plainOpen(path);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &stmt, nullptr);
    QString values[9];
    auto readRow = [&] {
        for (int c = 0; c < 9; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            values[c] = QString::fromUtf8(text ? text : "", sqlite3_column_bytes(stmt, c));
        }
    };
    // Pass 1: the rows each page begins with, and those with a field to break, so that the others are
    // measured once.
    std::vector<int> breaks{0};
    std::vector<bool> broken;
    int y = kBodyTop, n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        readRow();
        int lines = 1;
        bool any = false;
        for (int c = 0; c < 9; ++c) {
            if (fm.horizontalAdvance(values[c]) > kWidths[c]) {
                lines = qMax(lines, int(linesOf(values[c], fm, kWidths[c]).size()));
                any = true;
            }
        }
        broken.push_back(any);
        const int h = kDetail + qMax(0, lines * lineHeight - 200);
        if (y + h > kBodyBottom && y > kBodyTop) {
            breaks.push_back(n);
            y = kBodyTop;
        }
        y += h;
        ++n;
    }
    sqlite3_reset(stmt);
    const int pages = int(breaks.size());

    // Pass 2: the rows again, drawn a page at a time, each line at its baseline.
    QPdfWriter writer(pdf);
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF());
    writer.setResolution(300);
    QPainter painter(&writer);
    painter.scale(300 / 1440.0, 300 / 1440.0);
    const QStringList heads{QStringLiteral("Name"),  QStringLiteral("Reg. No."),   QStringLiteral("Sex"),
                            QStringLiteral("Sire"),  QStringLiteral("Dam"),        QStringLiteral("Breed"),
                            QStringLiteral("Color"), QStringLiteral("Birth Date"), QStringLiteral("Owner")};
    const QString heading0 = QStringLiteral("Horses in the Register");
    auto frame = [&](int page) {
        painter.setFont(title);
        painter.drawText(
            QPointF(kMargin + (14400 - titleFm.horizontalAdvance(heading0)) / 2, kMargin + titleFm.ascent()),
            heading0);
        painter.setFont(heading);
        for (int c = 0; c < 9; ++c)
            painter.drawText(QPointF(kMargin + kColumns[c], kMargin + 620 + headingFm.ascent()), heads[c]);
        painter.drawLine(QLineF(kMargin, kMargin + 900, kMargin + 14400, kMargin + 900));
        painter.drawLine(QLineF(kMargin, kBodyBottom + 80, kMargin + 14400, kBodyBottom + 80));
        painter.setFont(footer);
        const QString number = QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages);
        painter.drawText(QPointF(kMargin + 14400 - footerFm.horizontalAdvance(number),
                                 kBodyBottom + 160 + footerFm.ascent()),
                         number);
        painter.setFont(body);
    };
    int page = 0;
    n = 0;
    y = kBodyTop;
    frame(0);
    const double ascent = fm.ascent();
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (page + 1 < pages && breaks[size_t(page + 1)] == n) {
            writer.newPage();
            frame(++page);
            y = kBodyTop;
        }
        readRow();
        int lines = 1;
        for (int c = 0; c < 9; ++c) {
            if (values[c].isEmpty())
                continue;
            if (!broken[size_t(n)] || fm.horizontalAdvance(values[c]) <= kWidths[c]) {
                painter.drawText(QPointF(kMargin + kColumns[c], y + 40 + ascent), values[c]);
                continue;
            }
            const QStringList parts = linesOf(values[c], fm, kWidths[c]);
            for (qsizetype i = 0; i < parts.size(); ++i)
                painter.drawText(QPointF(kMargin + kColumns[c], y + 40 + i * lineHeight + ascent), parts[i]);
            lines = qMax(lines, int(parts.size()));
        }
        y += kDetail + qMax(0, lines * lineHeight - 200);
        ++n;
    }
    painter.end();
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return pages;
}

// A PDF's text as pdftotext reads it, in reading order; "" when it cannot be read.
QByteArray pdfText(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!tool.waitForStarted())
        return {};
    QByteArray text;
    while (tool.waitForReadyRead(-1))
        text += tool.readAllStandardOutput();
    tool.waitForFinished(-1);
    text += tool.readAllStandardOutput();
    return tool.exitCode() == 0 ? text : QByteArray();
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

// The message boxes answered at once, as a user's OK would.
class AnsweringServices : public Services {
public:
    int msgBox(const QString&, int, const QString&) override { return 1; }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<long> chooseColor(long, const QString&) override { return std::nullopt; }
    void showHelp(const QString&) override {}
    bool startProgram(const QString&, const QStringList&) override { return false; }
};

// Presses Print and then Return in the report preview once it shows, from within its own event loop.
class PreviewDriver : public QObject {
public:
    bench::Clock::time_point printed;
    int pages = 0;
    QString pdf;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* preview = qobject_cast<Form1aa*>(watched);
        if (preview && event->type() == QEvent::Show && pages == 0) {
            QTimer::singleShot(0, preview, [this, preview] {
                preview->cmdPrint->click();
                printed = bench::Clock::now();
                pages = preview->vsReport1->PageCount();
                pdf = preview->vsReport1->lastPdfFile();
                preview->cmdReturn->click();
            });
        }
        return false;
    }
};

// One side in this process, reported on standard output as "ms peak-KB pages pdf".
int runSide(const QString& side, const QString& file, const QString& templateFile, const QString& scratch) {
    const QByteArray path = QFile::encodeName(file);
    if (side == QLatin1String("plain")) {
        const QString pdf = scratch + QStringLiteral("/plain.pdf");
        const auto start = bench::Clock::now();
        const int pages = plainStream(path, pdf);
        std::printf("%f %f %d %s\n", bench::milliseconds(bench::Clock::now() - start), peakRssKb(), pages,
                    qPrintable(pdf));
        return 0;
    }
    // The program as a user has it: its folder with the register and the list's template, the main
    // window loaded on its first horse.
    QTemporaryDir program;
    QFile::link(file, program.filePath(QStringLiteral("Bloodlinery.mdb")));
    QFile::copy(templateFile, program.filePath(QStringLiteral("HorseList.vsr")));
    qputenv("BLOODLINERY_HOME", program.path().toUtf8());
    AnsweringServices services;
    setServices(&services);
    gActivated = QStringLiteral("Yes"); // no welcome window
    MainWindow window(true);
    bench::showLoaded(window, "bench_report");

    PreviewDriver driver;
    qApp->installEventFilter(&driver);
    const auto start = bench::Clock::now();
    window.mnuPrintList_Click(); // returns when the preview has closed
    qApp->removeEventFilter(&driver);
    if (driver.pages == 0 || driver.pdf.isEmpty()) {
        std::fprintf(stderr, "bench_report: the preview printed nothing\n");
        return 1;
    }
    std::printf("%f %f %d %s\n", bench::milliseconds(driver.printed - start), peakRssKb(), driver.pages,
                qPrintable(driver.pdf));
    return 0;
}

struct SideResult {
    double ms = 0, peakKb = 0;
    int pages = 0;
    QString pdf;
};

SideResult spawn(const QString& side, const QString& file, const QString& templateFile,
                 const QString& password) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {file, QStringLiteral("--side"), side, QStringLiteral("--template"), templateFile,
                 QStringLiteral("--password"), password});
    child.waitForFinished(-1);
    SideResult r;
    const QStringList out =
        QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (child.exitCode() != 0 || out.size() < 4) {
        std::fprintf(stderr, "bench_report: the %s side failed\n", qPrintable(side));
        std::exit(1);
    }
    r.ms = out[0].toDouble();
    r.peakKb = out[1].toDouble();
    r.pages = out[2].toInt();
    r.pdf = out.mid(3).join(QLatin1Char(' '));
    return r;
}

} // namespace

int main(int argc, char** argv) {
    bench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    QStringList arguments = app.arguments();
    QString side, templateFile = QStringLiteral(PROGRAM_FOLDER_DIR "/HorseList.vsr");
    for (const char* option : {"--side", "--template"}) {
        const qsizetype at = arguments.indexOf(QLatin1String(option));
        if (at > 0 && at + 1 < arguments.size()) {
            (QLatin1String(option) == QLatin1String("--side") ? side : templateFile) = arguments.at(at + 1);
            arguments.remove(at, 2);
        }
    }
    const bench::Arguments args =
        bench::parseArguments(arguments, 1, 3, "bench_report FILE.mdb [--rounds R] [--password P]");
    const QString file = args.positional.first();
    if (!QFileInfo::exists(file)) {
        std::fprintf(stderr, "bench_report: no file %s\n", qPrintable(file));
        return 1;
    }
    qputenv("BLOODLINERY_PASSWORD", args.password.toUtf8());
    QTemporaryDir scratch;
    qputenv("HOME", scratch.path().toUtf8()); // where the PDF goes where no printer is installed
    reports::ReportControl::setPdfOnlyForTesting(true);
    if (!side.isEmpty())
        return runSide(side, file, templateFile, scratch.path());

    const QString list = QStringLiteral(PROGRAM_FOLDER_DIR "/HorseList.vsr");
    bool met = true;

    // Print List then Print, and the plain stream, by turns, each in a fresh process.
    std::vector<double> ours, plain, oursPeak, plainPeak;
    int pages = 0, plainPages = 0;
    QString oursPdf, plainPdf;
    for (int round = 0; round < args.rounds; ++round) {
        const SideResult o = spawn(QStringLiteral("ours"), file, list, args.password);
        const SideResult p = spawn(QStringLiteral("plain"), file, list, args.password);
        ours.push_back(o.ms);
        plain.push_back(p.ms);
        oursPeak.push_back(o.peakKb / 1024);
        plainPeak.push_back(p.peakKb / 1024);
        pages = o.pages;
        plainPages = p.pages;
        if (round + 1 < args.rounds)
            QFile::remove(o.pdf); // each PDF of the program is a new file; the last one is read back
        else
            oursPdf = o.pdf, plainPdf = p.pdf;
    }
    const bool sameText = pdfText(oursPdf) == pdfText(plainPdf);
    QFile::remove(oursPdf);
    const int tenth = 10000;
    const QString small = limitedTemplate(scratch.path(), tenth);
    const double smallPeak = spawn(QStringLiteral("ours"), file, small, args.password).peakKb / 1024;

    // In this process: the preview, its page turns and the growth of its cost a row.
    reports::ReportControl control;
    control.resize(1280, 900);
    control.setDataFile(file);
    control.setZoom(50);
    control.show();
    const double before = rssKb();
    std::vector<double> previewMs{renderMs(control, list, 0)};
    const double kept = rssKb() - before;
    for (int round = 1; round < args.rounds; ++round)
        previewMs.push_back(renderMs(control, list, 0));
    QScrollArea* area = control.findChild<QScrollArea*>();
    QWidget* view = area->widget();
    QImage screen(area->viewport()->size(), QImage::Format_RGB32);
    std::vector<double> turns50, turns100;
    for (int zoom : {50, 100}) {
        control.setZoom(zoom);
        for (int turn = 0; turn < 40; ++turn) {
            const auto start = bench::Clock::now();
            control.setPageNumber(1 + (turn * 97) % pages);
            view->render(&screen, QPoint(), QRegion(0, 0, screen.width(), screen.height()));
            (zoom == 50 ? turns50 : turns100).push_back(bench::milliseconds(bench::Clock::now() - start));
        }
    }
    std::vector<double> smallMs;
    for (int round = 0; round <= args.rounds; ++round) {
        const double ms = renderMs(control, small, 0);
        if (round > 0)
            smallMs.push_back(ms);
    }
    int horses = 0;
    {
        sqlite3* db = bench::plainOpen(QFile::encodeName(file));
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Pedigree WHERE prodogy NOT GLOB 'zzzzz*'", -1, &stmt,
                           nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            horses = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    std::printf("\nHorseList.vsr on %d horses: %d pages (plain stream %d); %d rounds (median)\n", horses,
                pages, plainPages, args.rounds);
    std::printf("the PDF's text read back (pdftotext): %s\n\n",
                sameText ? "the same as the plain stream's  PASS" : "not the plain stream's  OVER");
    met &= sameText;
    bench::printHeader("ms");
    const double oursMs = bench::median(ours), plainMs = bench::median(plain);
    std::printf("%-40s %12.1f %12.1f %8.2f  at most 1.2x   %s\n", "Print List then Print (PDF)", oursMs,
                plainMs, oursMs / plainMs, oursMs <= 1.2 * plainMs ? "PASS" : "OVER");
    met &= oursMs <= 1.2 * plainMs;
    bench::printLimit("page turn at zoom 50", bench::median(turns50), 50);
    bench::printLimit("page turn at zoom 100", bench::median(turns100), 50);
    met &= bench::median(turns50) < 50 && bench::median(turns100) < 50;

    const double previewAll = bench::median(previewMs);
    const double perRowAll = previewAll / qMax(1, horses), perRowTenth = bench::median(smallMs) / tenth;
    const double growth = perRowAll / perRowTenth;
    std::printf("%-40s %12.2f %12.2f %8.2f  at most 1.5x   %s\n", "preview's cost a row, all / 10,000 (us)",
                perRowAll * 1000, perRowTenth * 1000, growth, growth <= 1.5 ? "PASS" : "OVER");
    met &= growth <= 1.5;

    const double peak = bench::median(oursPeak);
    std::printf("\n%-40s %12.1f %12.1f %8s  under 100 MB  %s\n", "peak memory, Print List then Print (MB)",
                peak, bench::median(plainPeak), "-", peak < 100 ? "PASS" : "OVER");
    met &= peak < 100;
    std::printf("%-40s %12.1f %12.1f %8s  at most 10 MB %s\n", "peak above that of 10,000 rows (MB)",
                peak - smallPeak, smallPeak, "-", peak - smallPeak <= 10 ? "PASS" : "OVER");
    met &= peak - smallPeak <= 10;
    const double perPage = kept / qMax(1, pages);
    std::printf("%-40s %12.1f %12s %8s  under 60 KB   %s\n", "memory kept a page (KB)", perPage, "-", "-",
                perPage < 60 ? "PASS" : "OVER");
    met &= perPage < 60;
    return met ? 0 : 2;
}
