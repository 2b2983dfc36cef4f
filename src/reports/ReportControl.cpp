#include "reports/ReportControl.h"
#include "platform/HiddenTemporary.h"
#include "platform/Units.h"
#include "reports/CheckedFile.h"
#include "reports/PreviewRules.h"
#include "reports/ReportData.h"

#include <QDir>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace reports {

namespace {
bool pdfOnly = false;
constexpr int kGutter = 12; // pixels of grey around the page
} // namespace

// The page shown, painted from the display list at the zoom.
class PageView : public QWidget {
public:
    explicit PageView(ReportControl* control) : QWidget(nullptr), control_(control) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    double scale() const { return control_->Zoom() / 100.0 / units::kTwipsPerPixel; }
    void fit() {
        const Document& doc = control_->document();
        resize(qRound(doc.pageWidth * scale()) + 2 * kGutter, qRound(doc.pageHeight * scale()) + 2 * kGutter);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        const Document& doc = control_->document();
        if (control_->PageNumber() < 1 || doc.pageCount() == 0)
            return;
        const QRectF page(kGutter, kGutter, doc.pageWidth * scale(), doc.pageHeight * scale());
        painter.fillRect(page.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(page, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(kGutter, kGutter);
        paintPage(painter, doc, control_->PageNumber() - 1, scale());
    }

private:
    ReportControl* control_;
};

ReportControl::ReportControl(QWidget* parent) : QWidget(parent) {
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(this);
    view_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(view_);
}

ReportControl::~ReportControl() = default;

void ReportControl::resizeEvent(QResizeEvent*) {
    scroll_->setGeometry(rect());
}

void ReportControl::setPdfOnlyForTesting(bool only) {
    pdfOnly = only;
}

void ReportControl::setTemplateFile(const QString& path) {
    templateFile_ = path;
    laidOut_ = false;
    template_.reset();
    templateError_.clear();
    try {
        template_ = readTemplate(path);
    } catch (const ReportError& e) {
        templateError_ = e.reason();
    }
}

void ReportControl::setZoom(int percent) {
    zoom_ = std::clamp(percent, 10, 400);
    view_->fit();
}

void ReportControl::setPageNumber(int page) {
    page_ = doc_.pageCount() ? std::clamp(page, 1, doc_.pageCount()) : 0;
    view_->update();
}

int ReportControl::PageCount() const {
    return layout_ ? layout_->pageCount() : doc_.pageCount();
}

void ReportControl::SetFieldProperty(const QString& field, const QString& property, const QVariant& value) {
    if (template_ && template_->setFieldProperty(field, property, value) && layout_)
        layout_->noteFieldProperty(field, property, value);
}

void ReportControl::Render() {
    if (layout_)
        return;
    if (!template_)
        throw ReportError(templateFile_, templateError_.isEmpty() ? QStringLiteral("no template is loaded.")
                                                                  : templateError_);
    if (target_ == 1 && laidOut_) {
        print();
        return;
    }
    Document doc;
    {
        // The rows are read once; the pages are laid out again from them as they are shown or printed.
        auto rows = std::make_shared<const RowSpool>(*template_, dataFile_);
        auto layout = std::make_shared<Layout>(
            *template_, rows, [this](const QString& section) { emit SectionFormat(section); });
        layout_ = layout.get();
        try {
            doc = layout->plan();
        } catch (...) {
            layout_ = nullptr;
            throw;
        }
        layout_ = nullptr;
    }
    doc_ = std::move(doc);
    laidOut_ = true;
    if (target_ == 1) {
        setPageNumber(page_);
        print();
    } else {
        setPageNumber(1);
    }
    refreshView();
}

void ReportControl::refreshView() {
    view_->fit();
    scroll_->ensureVisible(0, 0);
}

namespace {

std::function<void(const QString&)> pdfWriteHook;

// The PDF's temporary file, which a test can interrupt as it is written.
class PdfFile : public CheckedFile {
public:
    using CheckedFile::CheckedFile;

protected:
    qint64 writeData(const char* data, qint64 length) override {
        const qint64 written = CheckedFile::writeData(data, length);
        if (pdfWriteHook && written == length)
            pdfWriteHook(fileName());
        return written;
    }
};

} // namespace

namespace {

// The PDFs of every report beside this one's template (the program's reports), whose temporary files a
// print into a folder removes when their prints were killed.
QList<QByteArray> reportPdfNames(const QString& templateFile, const QByteArray& own) {
    QList<QByteArray> names{own};
    const QFileInfoList templates =
        QFileInfo(templateFile).dir().entryInfoList({QStringLiteral("*.vsr")}, QDir::Files);
    for (const QFileInfo& other : templates) {
        const QByteArray name = QFile::encodeName(pdfFileName(other.completeBaseName(), 1));
        if (!names.contains(name))
            names << name;
    }
    return names;
}

} // namespace

void ReportControl::setPdfWriteHookForTesting(std::function<void(const QString&)> hook) {
    pdfWriteHook = std::move(hook);
}

void ReportControl::print() {
    lastPdf_.clear();
    const int copies = std::clamp(copies_, 1, 999);
    const QString name = QFileInfo(templateFile_).completeBaseName();
    const int resolution = quality_ == 1 ? 600 : 300;
    if (pdfOnly || QPrinterInfo::availablePrinters().isEmpty()) {
        printToPdf(name, resolution);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(copies);
    printer.setResolution(resolution);
    printer.setColorMode(colorMode_ == 2 ? QPrinter::Color : QPrinter::GrayScale);
    printer.setPageOrientation(doc_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(name);
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(printer.printerName(), QStringLiteral("the printer cannot be started."));
    // A printer that cannot count copies gets the pages that often.
    paintPages(painter, printer, printer.resolution(), printer.supportsMultipleCopies() ? 1 : copies, false);
    painter.end();
}

void ReportControl::printToPdf(const QString& name, int resolution) {
    // The paper and its settings as the system's PDF printer has them.
    QPrinter settings(QPrinter::HighResolution);
    settings.setOutputFormat(QPrinter::PdfFormat);
    settings.setResolution(resolution);
    settings.setPageOrientation(doc_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    settings.setFullPage(true);

    // The PDF is written under a hidden temporary name in the first folder that takes a new file, and
    // named after the report only when whole; the folder tried last is named when none takes it.
    const QByteArray fileName = QFile::encodeName(pdfFileName(name, 1));
    const QList<QByteArray> abandoned = reportPdfNames(templateFile_, fileName);
    std::optional<hiddentemp::TemporaryFile> temp;
    QString folder;
    for (const QString& candidate : pdfFolders()) {
        folder = candidate;
        const QByteArray where = QFile::encodeName(candidate);
        hiddentemp::removeAbandoned(where, abandoned); // those of prints that were killed
        temp.emplace(hiddentemp::TemporaryFile::create(where, fileName));
        if (temp->fd() >= 0)
            break;
    }
    const QString where = QDir::toNativeSeparators(folder);
    if (!temp || temp->fd() < 0)
        throw PrintError(where, writeFailure(temp ? temp->error() : ENOENT, QStringLiteral("no folder")));

    // Readable as a file the user saved would be, not only as a private temporary one.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(temp->fd(), 0666 & ~mask);
    PdfFile file(QFile::decodeName(temp->path()));
    if (!file.open(temp->fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        throw PrintError(where, writeFailure(errno, file.errorString()));
    bool ok = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(name);
        writer.setCreator(QString());
        writer.setResolution(resolution);
        writer.setPageLayout(settings.pageLayout());
        QPainter painter;
        if (painter.begin(&writer)) {
            // The PDF writer has no grey mode of its own.
            paintPages(painter, writer, resolution, 1, colorMode_ != 2);
            ok = painter.end();
        }
    }
    ok = file.flushChecked() && ok;
    file.close();
    errno = 0;
    if (temp->closeFd() != 0)
        file.noteFailure();
    if (!ok || file.failure())
        throw PrintError(where, writeFailure(file.failure(), file.errorString()));

    // The next free name, decided by the rename itself: a PDF another print has just finished under
    // that name stays as it is.
    for (int n = 1;; ++n) {
        const QString path = folder + QLatin1Char('/') + pdfFileName(name, n);
        const int error = hiddentemp::renameNoReplace(temp->path(), QFile::encodeName(path));
        if (error == 0) {
            temp->keep();
            lastPdf_ = path;
            return;
        }
        if (error != EEXIST || n >= 9999)
            throw PrintError(where, writeFailure(error, QString::fromLocal8Bit(std::strerror(error))));
    }
}

void ReportControl::paintPages(QPainter& painter, QPagedPaintDevice& device, int resolution, int runs,
                               bool gray) {
    const double scale = resolution / 1440.0;
    bool first = true;
    for (int run = 0; run < runs; ++run) {
        for (int page = 0; page < doc_.pageCount(); ++page) {
            if (!first)
                device.newPage();
            first = false;
            paintPage(painter, doc_, page, scale, gray);
        }
    }
}

} // namespace reports
