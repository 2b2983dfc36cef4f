/*
 * A modal preview that loads once, on exec or on its first show, renders a report through
 * ReportControl, and then lets the user page, zoom, print or return. Form_Load takes either the
 * template named in gReportTemplate or a pedigree template chosen from the print settings, and
 * records a failed render, so that exec rejects without showing. While the report renders, the
 * control's SectionFormat signal runs vsReport1_SectionFormat, which fills the pedigree fields
 * from a reader and copies the horse's picture into a temporary folder of the preview's own. Every
 * finish passes through done and so through Form_QueryUnload, whose guard lets it act only once.
 */
#include "reports/Form1aa.h"
#include "platform/PictureFile.h"
#include "platform/Pointer.h"
#include "platform/ScreenInfo.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "platform/Windows.h"
#include "reports/PreviewHook.h"
#include "reports/PreviewRules.h"
#include "reports/PrintCommands.h"
#include "reports/Progeny.h"
#include "reports/ReportControl.h"
#include "reports/ReportData.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <exception>
#include <stdexcept>

namespace {

const QString kCaption = QStringLiteral("Print Preview");

// gLayout "L" selects form1 and any other value form2; either may be unloaded, giving nullptr.
QWidget* mainWindowInUse() {
    return windows::find(gLayout == QLatin1String("L") ? QStringLiteral("form1") : QStringLiteral("form2"));
}

// Positions are in design twips at 60 twips down and 325 high: for cmdPrint, rect(120, 60, 855,
// 325) becomes 8, 4, 57, 22 pixels. Auto-default is off, so Enter does not press whichever button
// has focus; only the explicit default does.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int width) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(units::rect(left, 60, width, 325));
    b->setAutoDefault(false);
    return b;
}

} // namespace

Form1aa::Form1aa(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form1aa"));
    setWindowTitle(kCaption);
    // No control box: Return is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(units::size(7845, 6480));

    Toolbar1 = new QWidget(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setAutoFillBackground(true);
    // 420 twips round to 28 pixels.
    Toolbar1->setGeometry(0, 0, width(), units::px(420));
    cmdPrint = button(Toolbar1, QStringLiteral("cmdPrint"), QStringLiteral("Print"), 120, 855);
    cmdReturn = button(Toolbar1, QStringLiteral("cmdReturn"), QStringLiteral("Return"), 1080, 855);
    cmdPrevious = button(Toolbar1, QStringLiteral("cmdPrevious"), QStringLiteral("Previous"), 2040, 855);
    cmdNext = button(Toolbar1, QStringLiteral("cmdNext"), QStringLiteral("Next"), 3000, 855);
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(false);

    // Serves as a read-only "Zoom" label, with its base painted in the button colour so that it
    // blends into the tool-bar.
    Text1 = new QLineEdit(QStringLiteral("Zoom"), Toolbar1);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Right-aligned, it keeps the design's right edge; it reaches further left since the fonts here are
    // wider than the design's.
    Text1->setGeometry(units::rect(3960, 90, 975, 285));
    Text1->setFrame(false);
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = Text1->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    Text1->setPalette(palette);

    const std::array<QString, 4> zooms{QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100"),
                                       QStringLiteral("200")};
    // The four zoom buttons share one object name, 600 twips apart from 5040. Each is told apart
    // by its "index" property and by the captured i, and its caption is the percentage that
    // cmdZoom_Click reads back.
    for (int i = 0; i < 4; ++i) {
        cmdZoom[size_t(i)] =
            button(Toolbar1, QStringLiteral("cmdZoom"), zooms[size_t(i)], 5040 + 600 * i, 495);
        cmdZoom[size_t(i)]->setProperty("index", i);
        connect(cmdZoom[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdZoom_Click(i); });
    }
    // Enter presses the 50 % zoom button.
    cmdZoom[0]->setDefault(true);

    vsReport1 = new reports::ReportControl(this);
    vsReport1->setObjectName(QStringLiteral("vsReport1"));
    vsReport1->move(units::point(0, 480));
    vsReport1->setColorMode(2);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();

    connect(cmdPrint, &QPushButton::clicked, this, &Form1aa::cmdPrint_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &Form1aa::cmdReturn_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &Form1aa::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &Form1aa::cmdNext_Click);
    connect(vsReport1, &reports::ReportControl::SectionFormat, this, &Form1aa::vsReport1_SectionFormat);
}

Form1aa::~Form1aa() = default;

// Form_Load runs before the first show, here or in showEvent, whichever comes first; loaded_ keeps
// it to one run. After a failed load, done(Rejected) still runs Form_QueryUnload, so the main
// window is enabled again, and no event loop is entered.
int Form1aa::exec() {
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    if (loadFailed_) {
        done(Rejected);
        return Rejected;
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    // The screen's size as well, where no window manager maximises it.
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    return QDialog::exec();
}

void Form1aa::showEvent(QShowEvent* event) {
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void Form1aa::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The control fills the window under the tool-bar, whatever size the window takes.
    Toolbar1->setGeometry(0, 0, width(), units::px(420));
    // The control starts at 480 twips (32 pixels); its height is held at 0 or more for a window
    // shorter than that.
    vsReport1->setGeometry(0, units::px(480), width(), qMax(0, height() - units::px(480)));
}

void Form1aa::closeEvent(QCloseEvent* event) {
    // A close from the window manager (the close button, Alt+F4) leaves as Return does, so that the
    // report choice is cleared and the main window enabled again; the program's own unload closes it.
    if (!event->spontaneous()) {
        QDialog::closeEvent(event);
        return;
    }
    // The window manager's close is refused. Return's path is taken only while the window is
    // visible, not yet unloaded and not rendering, so the dialog never finishes in the middle of a
    // render.
    event->ignore();
    if (isVisible() && !unloaded_ && !vsReport1->isRendering())
        cmdReturn_Click();
}

void Form1aa::keyPressEvent(QKeyEvent* event) {
    // A QDialog would reject on Escape; accepting the key here keeps the preview open.
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // Return is the only way out
        return;
    }
    QDialog::keyPressEvent(event);
}

// The check comes first, so a second caller gets false without touching the tool-bar. Each of the
// three caught errors restores the normal pointer before its message box and sets the result to
// false.
bool Form1aa::render() {
    if (vsReport1->isRendering())
        return false;
    Toolbar1->setEnabled(false);
    bool ok = true;
    try {
        vsReport1->Render();
    } catch (const reports::PrintError& e) {
        ok = false;
        pointer::normal();
        services().msgBox(QStringLiteral("The report cannot be written to %1: %2").arg(e.file(), e.reason()),
                          mb::Exclamation, kCaption);
    } catch (const reports::SpoolError& e) {
        ok = false;
        pointer::normal();
        services().msgBox(
            QStringLiteral("The report's rows cannot be kept in %1: %2").arg(e.file(), e.reason()),
            mb::Exclamation, kCaption);
    } catch (const reports::ReportError& e) {
        ok = false;
        pointer::normal();
        services().msgBox(QStringLiteral("The report cannot be made from %1: %2")
                              .arg(QDir::toNativeSeparators(e.file()), e.reason()),
                          mb::Exclamation, kCaption);
    }
    Toolbar1->setEnabled(true);
    return ok;
}

void Form1aa::Form_Load() {
    loaded_ = true;
    QCoreApplication::processEvents();
    const QScreen* s = QGuiApplication::primaryScreen();
    // The screen's height in twips less 1100, at least 0: a 768-pixel screen gives 11520 − 1100 =
    // 10420 twips, which is 695 pixels.
    const int screenHeight = s ? units::twips(s->geometry().height()) : 0;
    vsReport1->resize(units::px(int(screen::widthTwips())), units::px(qMax(0, screenHeight - 1100)));
    vsReport1->setDataFile(settings::programFile(QStringLiteral("\\Bloodlinery.mdb")));

    // A report named in gReportTemplate renders without the print settings, and returns before the
    // wait window is unloaded.
    if (!gReportTemplate.isEmpty()) {
        vsReport1->setTemplateFile(settings::programFile(QStringLiteral("\\") + gReportTemplate));
        vsReport1->setZoom(50);
        vsReport1->setOutputTarget(0);
        loadFailed_ = !render();
        return;
    }

    // A print setting of "Y" gives quality 0 and colour 2; any other value gives 1 for each.
    vsReport1->setQualityMode(gPrintQuality == QLatin1String("Y") ? 0 : 1);
    vsReport1->setColorMode(gPrintColor == QLatin1String("Y") ? 2 : 1);
    vsReport1->setCopies(reports::copiesFromText(gPrintCopies));
    vsReport1->setTemplateFile(
        settings::programFile(reports::pedigreeTemplate(gPrintGenerations, gPrintPortrait)));
    vsReport1->setZoom(50);
    vsReport1->setOutputTarget(0);
    loadFailed_ = !render();
    QCoreApplication::processEvents();
    pointer::normal();
    // find gives nullptr when no wait window is loaded, and unload then does nothing.
    windows::unload(windows::find(QStringLiteral("frmWait")));
}

void Form1aa::vsReport1_SectionFormat(const QString& section) {
    QCoreApplication::processEvents();
    // Whatever fails from here ends the event quietly; the fields already set stay set.
    try {
        // Runs for each section formatted; Next becomes usable as soon as there is more than one
        // page.
        if (vsReport1->PageCount() > 1)
            cmdNext->setEnabled(true);
        // Progeny and list reports take nothing from the chart.
        if (gReportTemplate == reports::kProdPrintSire || gReportTemplate == reports::kProdPrintDam ||
            gReportTemplate == reports::kHorseList)
            return;
        const reports::PedigreeReader& reader = reports::pedigreeReader();
        // Without a reader set, no pedigree field is filled.
        if (!reader)
            return;
        source_ = reader();
        GeneralInfo();
        RegInfo();
        AchieveInfo();
        PedNames();
        const int generations = int(reports::leadingNumber(gPrintGenerations));
        // "Unknown" means no picture. An empty gPrintPicture falls back to blank.bmp in the
        // program folder; otherwise gPicturePath is used.
        if (gPicturePath == QLatin1String("Unknown"))
            return;
        const QString picture =
            gPrintPicture.isEmpty() ? settings::programFile(QStringLiteral("\\blank.bmp")) : gPicturePath;
        // The picture is placed only in the "Detail" section, with blanks around the name ignored.
        if (section.trimmed() != QLatin1String("Detail"))
            return;
        // A folder of this preview's own rather than a fixed name that another user could plant a link at.
        if (!picFolder_) {
            picFolder_ = std::make_unique<QTemporaryDir>();
            if (!picFolder_->isValid())
                throw std::runtime_error("no temporary folder");
        }
        const QString suffix = QFileInfo(picture).suffix();
        const QString copy = picFolder_->filePath(QStringLiteral("HorsePic.") +
                                                  (suffix.isEmpty() ? QStringLiteral("bmp") : suffix));
        // The last copy is removed first. horsePic_ is cleared before copying, so that when the
        // copy fails it names no file.
        if (!horsePic_.isEmpty())
            QFile::remove(horsePic_);
        if (picture.isEmpty())
            throw std::runtime_error("no picture file");
        horsePic_.clear();
        if (!pictures::copy(picture, copy))
            throw std::runtime_error("the picture cannot be copied");
        horsePic_ = copy;
        // The report shows the copy. Image1 stays hidden and loads the original only so that
        // fitHorsePic can read its natural size.
        vsReport1->SetFieldProperty(QStringLiteral("HorsePic"), QStringLiteral("picture"), copy);
        Image1->setPixmap(QPixmap::fromImage(pictures::read(picture)));
        Image1->adjustSize();
        // Only 5 and 6 generations have a picture box to fit here; other counts leave the size as
        // it is.
        if (generations == 5)
            SizePic();
        else if (generations == 6)
            SizePic6();
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
    } catch (const std::exception&) {
    }
}

// Each family of fields is written through the same setter. Its flag is true when the matching
// print option is not empty.
void Form1aa::GeneralInfo() {
    reports::generalInfo(fieldSetter(), source_, !gPrintGeneral.isEmpty());
}

void Form1aa::RegInfo() {
    reports::regInfo(fieldSetter(), source_, !gPrintRegNumbers.isEmpty());
}

void Form1aa::AchieveInfo() {
    reports::achieveInfo(fieldSetter(), source_, !gPrintAwards.isEmpty());
}

void Form1aa::PedNames() {
    reports::pedNames(fieldSetter(), source_);
}

void Form1aa::SizePic() {
    fitHorsePic(reports::kFiveGenPicWidth, reports::kFiveGenPicHeight);
}

void Form1aa::SizePic6() {
    fitHorsePic(reports::kSixGenPicWidth, reports::kSixGenPicHeight);
}

// The natural size in pixels becomes twips (200 pixels are 3000 twips) before it is fitted into
// the box, which is also in twips.
void Form1aa::fitHorsePic(float boxWidth, float boxHeight) {
    const QSize natural = Image1->pixmap().size();
    const QSizeF fitted = reports::fitPicture(float(units::twips(natural.width())),
                                              float(units::twips(natural.height())), boxWidth, boxHeight);
    vsReport1->SetFieldProperty(QStringLiteral("HorsePic"), QStringLiteral("Width"), float(fitted.width()));
    vsReport1->SetFieldProperty(QStringLiteral("HorsePic"), QStringLiteral("Height"), float(fitted.height()));
}

// The setter captures this, so it is valid only while the preview lives.
reports::FieldSetter Form1aa::fieldSetter() {
    return [this](const QString& field, const QString& property, const QVariant& value) {
        vsReport1->SetFieldProperty(field, property, value);
    };
}

void Form1aa::cmdNext_Click() {
    // At the last page Next turns off; Previous is always usable after a step forward.
    CurrentPage = qint16(vsReport1->PageNumber() + 1);
    vsReport1->setPageNumber(CurrentPage);
    cmdPrevious->setEnabled(true);
    if (CurrentPage == vsReport1->PageCount())
        cmdNext->setEnabled(false);
}

void Form1aa::cmdPrevious_Click() {
    cmdNext->setEnabled(true);
    // Going back from page 2 to page 1 turns Previous off.
    CurrentPage = qint16(vsReport1->PageNumber() - 1);
    vsReport1->setPageNumber(CurrentPage);
    if (CurrentPage == 1)
        cmdPrevious->setEnabled(false);
}

void Form1aa::cmdZoom_Click(int index) {
    // The caption is the zoom itself: "75" gives 75.
    vsReport1->setZoom(cmdZoom[size_t(index)]->text().toInt());
}

void Form1aa::cmdPrint_Click() {
    if (vsReport1->isRendering())
        return; // the output target of the rendering in progress stays as it is
    // The report is rendered again with output target 1. A PDF file name from the control means
    // the output went to a file, and the user is told where.
    vsReport1->setOutputTarget(1);
    if (!render())
        return;
    const QString pdf = vsReport1->lastPdfFile();
    if (!pdf.isEmpty())
        services().msgBox(
            QStringLiteral("No printer is installed, so the report was saved as a PDF file:\n") +
                QDir::toNativeSeparators(pdf),
            64, kCaption);
}

void Form1aa::cmdReturn_Click() {
    // Clearing gReportTemplate makes the next preview fall back to the print settings.
    if (!gReportTemplate.isEmpty()) {
        gReportTemplate.clear();
        done(Accepted);
        return;
    }
    // The main window is looked up before done, which re-enables it, and is then passed to
    // showPrintOptions.
    QWidget* main = mainWindowInUse();
    done(Accepted);
    reports::showPrintOptions(main);
}

// Every finish passes through here: Return, the reject after a failed load, and the window
// manager's close, which goes by way of Return.
void Form1aa::done(int result) {
    Form_QueryUnload();
    QDialog::done(result);
}

void Form1aa::Form_QueryUnload() {
    // unloaded_ turns a second call into nothing.
    if (unloaded_)
        return;
    unloaded_ = true;
    if (QWidget* main = mainWindowInUse())
        main->setEnabled(true);
    // The picture's copy goes with its folder; after a list or progeny report there is none.
    picFolder_.reset();
    horsePic_.clear();
}
