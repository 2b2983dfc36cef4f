// Times the pedigree report on a large register: from the print options' Preview to the report's first
// page painted in the preview, for each of the four templates, with the wait window's clip playing
// meanwhile; beside it the plain side: the horse's 126 ancestors with their accomplishments and
// registration numbers and its panel read from the file (a fresh connection, one read transaction, one
// prepared statement, each name once), the template read, its fields given those texts in one pass, laid
// out and its first page painted. The chart's fill, which the report reads from, happens before and is
// printed for reference.
//   bench_pedigree FILE.mdb HORSE [--rounds R] [--password P]
// Runs offscreen when no display is set. Aim: under 200 ms from Preview to the first page.

#include "BenchSupport.h"
#include "PlainChart.h"
#include "chart/MainWindow.h"
#include "platform/Animation.h"
#include "platform/Windows.h"
#include "reports/Form1aa.h"
#include "reports/PedigreeFields.h"
#include "reports/PreviewHook.h"
#include "reports/PrintOptionsDialog.h"
#include "reports/ReportControl.h"
#include "reports/ReportLayout.h"
#include "reports/WaitWindow.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>

#ifndef PROGRAM_FOLDER_DIR
#error "PROGRAM_FOLDER_DIR must name the program folder that holds the templates"
#endif

namespace {

struct Case {
    const char* name;
    const char* file;
    int generations;
    bool portrait;
};

const Case kCases[] = {{"FiveGen", "FiveGen.vsr", 5, false},
                       {"FiveGenP", "FiveGenP.vsr", 5, true},
                       {"SixGen", "SixGen.vsr", 6, false},
                       {"SevenGen", "SevenGen.vsr", 7, false}};

// What the report prints of the horse, read plainly from the file.
reports::PedigreeSource plainSource(const QByteArray& path, const QString& horse) {
    bench::PlainChart c;
    bench::plainChart(path, horse, c, true);
    reports::PedigreeSource s;
    s.txtPed = horse;
    s.txt = c.txt;
    s.Text1_2 = c.parentsRegs[2];
    s.Text2 = c.awards;
    s.Text3 = c.regs;
    s.Text4 = c.gen6;
    s.Text5 = c.gen7;
    s.lblInfo = c.panel;
    return s;
}

// The same page made with the least work: the texts read, the template read, its fields set straight
// from those texts, laid out, painted.
void plain(const QByteArray& path, const QString& horse, const QString& templateFile, QImage& canvas) {
    const reports::PedigreeSource source = plainSource(path, horse);
    reports::Template t = reports::readTemplate(templateFile);
    const auto set = [&t](const QString& field, const QString& property, const QVariant& value) {
        t.setFieldProperty(field, property, value);
    };
    reports::generalInfo(set, source, true);
    reports::regInfo(set, source, true);
    reports::achieveInfo(set, source, true);
    reports::pedNames(set, source);
    reports::Layout layout(t, reports::RecordRows{}, {});
    const reports::Document doc = layout.run();
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    reports::paintPage(painter, doc, 0, 0.5 / 15);
}

// Runs its action once the watched window has been shown, from the event loop that shows it.
class ShownHook : public QObject {
public:
    explicit ShownHook(std::function<void()> action) : action_(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && action_) {
            QTimer::singleShot(0, watched, std::exchange(action_, {}));
        }
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

int main(int argc, char** argv) {
    bench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const bench::Arguments args = bench::parseArguments(
        app.arguments(), 2, 11, "bench_pedigree FILE.mdb HORSE [--rounds R] [--password P]");
    const QString file = QFileInfo(args.positional.at(0)).absoluteFilePath();
    const QString horse = args.positional.at(1);

    // The program folder of this run: a copy of the register (Preview stores the options in it) and the
    // run-time files the report and the wait window use.
    QTemporaryDir folder;
    QFile::copy(file, folder.filePath(QStringLiteral("Bloodlinery.mdb")));
    for (const char* name :
         {"FiveGen.vsr", "FiveGenP.vsr", "SixGen.vsr", "SevenGen.vsr", "blank.bmp", "Gen.avi"})
        QFile::copy(QStringLiteral(PROGRAM_FOLDER_DIR "/") + QLatin1String(name),
                    folder.filePath(QLatin1String(name)));
    qputenv("BLOODLINERY_HOME", folder.path().toUtf8());
    qputenv("BLOODLINERY_PASSWORD", args.password.toUtf8());
    gActivated = QStringLiteral("Yes");
    gLayout = QStringLiteral("L");

    auto* window = new MainWindow(true);
    window->show();
    window->Form_Load();
    std::vector<double> fills;
    for (int round = 0; round <= 3; ++round) {
        const auto start = bench::Clock::now();
        window->setMainText(horse);
        if (round > 0)
            fills.push_back(bench::milliseconds(bench::Clock::now() - start));
    }
    if (window->txtPed->text() != horse) {
        std::fprintf(stderr, "no horse %s in the register\n", qPrintable(horse));
        return 1;
    }
    // The plain side reads what the window shows.
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("Bloodlinery.mdb")));
    const reports::PedigreeSource onChart = window->pedigreeSource();
    const reports::PedigreeSource read = plainSource(path, horse);
    if (read.txt != onChart.txt || read.Text2 != onChart.Text2 || read.Text3 != onChart.Text3 ||
        read.Text4 != onChart.Text4 || read.Text5 != onChart.Text5 || read.lblInfo != onChart.lblInfo ||
        read.Text1_2 != onChart.Text1_2) {
        std::fprintf(stderr, "bench_pedigree: the plain side's texts differ from the window's\n");
        return 1;
    }

    // The preview as the wait window opens it; the clock stops once its first page is painted.
    bench::Clock::time_point shown;
    bool clipPlayed = true;
    int opened = 0, sections = 0, named = 0;
    reports::setPreviewOpener([&] {
        Form1aa preview(window);
        QObject::connect(preview.vsReport1, &reports::ReportControl::SectionFormat, [&] {
            const auto* wait = qobject_cast<WaitWindow*>(windows::find(QStringLiteral("frmWait")));
            clipPlayed = clipPlayed && wait && wait->Animation1->isPlaying();
            ++sections;
        });
        ++opened;
        ShownHook hook([&] {
            preview.vsReport1->repaint();
            shown = bench::Clock::now();
            for (const reports::PageItem& item : preview.vsReport1->document().pages.at(0))
                named += item.text == horse;
            preview.done(QDialog::Accepted);
        });
        preview.installEventFilter(&hook);
        preview.exec();
    });

    std::printf("\npedigree of %s; chart fill %.1f ms (median of 3, before and apart from the figures); "
                "%d rounds (median)\n\n",
                qPrintable(horse), bench::median(fills), args.rounds);
    bench::printHeader("ms");
    bool met = true;
    QImage canvas(1100, 800, QImage::Format_RGB32);
    for (const Case& c : kCases) {
        std::vector<double> ours, plains;
        for (int round = 0; round <= args.rounds; ++round) {
            auto* options = new PrintOptionsDialog(window);
            options->cboGen->setCurrentText(QString::number(c.generations));
            options->cboGen_Click();
            (c.portrait ? options->optPortrait : options->optLandScape)->setChecked(true);
            for (QCheckBox* box :
                 {options->chkAwards, options->chkReg, options->chkGeneral, options->chkPicture})
                box->setChecked(true);
            const auto start = bench::Clock::now();
            options->cmdPreview_Click();
            while (windows::find(QStringLiteral("frmWait")))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const double o = bench::milliseconds(shown - start);
            const auto plainStart = bench::Clock::now();
            plain(path, horse, folder.filePath(QLatin1String(c.file)), canvas);
            const double p = bench::milliseconds(bench::Clock::now() - plainStart);
            if (round > 0) {
                ours.push_back(o);
                plains.push_back(p);
            }
        }
        const double a = bench::median(ours);
        const double b = bench::median(plains);
        const QByteArray name = QByteArray("Preview to first page: ") + c.name;
        std::printf("%-40s %12.1f %12.1f %8.2f  under 200 ms  %s\n", name.constData(), a, b, a / b,
                    a < 200 ? "PASS" : "OVER");
        met = met && a < 200;
    }
    // Every round opened its preview, formatted its section and showed the horse (title and chart).
    const int previews = 4 * (args.rounds + 1);
    const bool whole = opened == previews && sections >= previews && named == 2 * previews;
    std::printf("%-40s %12d %12s %8s  %-13s %s\n", "previews opened, the horse on each", opened, "-", "-",
                QByteArray::number(previews).constData(), whole ? "PASS" : "OVER");
    std::printf("%-40s %12s %12s %8s  %-13s %s\n", "wait window's clip playing throughout", "-", "-", "-",
                "yes", clipPlayed && sections > 0 ? "PASS" : "OVER");
    met = met && whole && clipPlayed && sections > 0;
    delete window;
    return met ? 0 : 1;
}
