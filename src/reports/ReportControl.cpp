#include "reports/ReportControl.h"
#include "platform/Units.h"
#include "reports/PreviewRules.h"
#include "reports/ReportData.h"

#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <algorithm>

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
    if (template_)
        template_->setFieldProperty(field, property, value);
}

void ReportControl::Render() {
    if (layout_)
        return;
    if (!template_)
        throw ReportError(templateFile_, templateError_.isEmpty() ? QStringLiteral("no template is loaded.")
                                                                  : templateError_);
    Document doc;
    {
        const RecordRows rows = readRows(*template_, dataFile_);
        Layout layout(*template_, rows, [this](const QString& section) { emit SectionFormat(section); });
        layout_ = &layout;
        try {
            doc = layout.run();
        } catch (...) {
            layout_ = nullptr;
            throw;
        }
        layout_ = nullptr;
    }
    doc_ = std::move(doc);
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

void ReportControl::print() {
    lastPdf_.clear();
    const int copies = std::clamp(copies_, 1, 999);
    const QString name = QFileInfo(templateFile_).completeBaseName();
    QPrinter printer(QPrinter::HighResolution);
    const bool toPdf = pdfOnly || QPrinterInfo::availablePrinters().isEmpty();
    if (toPdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        lastPdf_ = nextPdfFile(name);
        printer.setOutputFileName(lastPdf_);
    } else {
        printer.setCopyCount(copies);
    }
    printer.setResolution(quality_ == 1 ? 600 : 300);
    printer.setColorMode(colorMode_ == 2 ? QPrinter::Color : QPrinter::GrayScale);
    printer.setPageOrientation(doc_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(name);
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString target = toPdf ? lastPdf_ : printer.printerName();
        lastPdf_.clear();
        throw ReportError(target, toPdf ? QStringLiteral("the PDF file cannot be written there.")
                                        : QStringLiteral("the printer cannot be started."));
    }
    // A PDF is one copy to print from; a printer that cannot count copies gets the pages that often.
    const int runs = toPdf || printer.supportsMultipleCopies() ? 1 : copies;
    const double scale = printer.resolution() / 1440.0;
    bool first = true;
    for (int run = 0; run < runs; ++run) {
        for (int page = 0; page < doc_.pageCount(); ++page) {
            if (!first)
                printer.newPage();
            first = false;
            paintPage(painter, doc_, page, scale);
        }
    }
    painter.end();
}

} // namespace reports
