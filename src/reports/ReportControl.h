#pragma once

#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"

#include <QWidget>
#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QScrollArea;

namespace reports {

class PageView;

// A print that cannot be written: the folder it was to go to and the reason.
class PrintError : public ReportError {
public:
    using ReportError::ReportError;
};

// The report control: loads a template, reads its data from the data file, lays it out into pages
// and shows one of them at the zoom, or prints them. Renders synchronously and announces every
// section it formats through SectionFormat, during which the fields can still be changed.
class ReportControl : public QWidget {
    Q_OBJECT
public:
    explicit ReportControl(QWidget* parent = nullptr);
    ~ReportControl() override;

    void setDataFile(const QString& path) {
        dataFile_ = path;
        laidOut_ = false;
    }
    QString DataFile() const { return dataFile_; }
    // Loads the template for the next Render; a failure is raised by that Render.
    void setTemplateFile(const QString& path);
    QString TemplateFile() const { return templateFile_; }
    void setQualityMode(int mode) { quality_ = mode; } // 0 normal, 1 enhanced
    int QualityMode() const { return quality_; }
    void setColorMode(int mode) { colorMode_ = mode; } // 2 colour, 1 not
    int ColorMode() const { return colorMode_; }
    void setCopies(int copies) { copies_ = copies; }
    int Copies() const { return copies_; }
    void setZoom(int percent);
    int Zoom() const { return zoom_; }
    void setOutputTarget(int target) { target_ = target; } // 0 preview, 1 printer
    int OutputTarget() const { return target_; }

    // Lays the template out to the output target; raises ReportError (PrintError when the print cannot
    // be written). To the printer it prints the pages already laid out when the template and the data
    // file are still those of the last Render, so that a print shows what the preview showed. A Render
    // asked for while one runs (from a section's handler) does nothing.
    void Render();
    bool isRendering() const { return layout_ != nullptr; }

    int PageNumber() const { return page_; }
    void setPageNumber(int page);
    int PageCount() const;

    // "caption", "visible", "Width" or "Height" of a field of the loaded template; a field name the
    // template lacks is ignored.
    void SetFieldProperty(const QString& field, const QString& property, const QVariant& value);

    const Document& document() const { return doc_; }
    // The PDF written by the last printer Render where no printer is installed, else "".
    QString lastPdfFile() const { return lastPdf_; }
    // Tests print to PDF also on a machine with printers.
    static void setPdfOnlyForTesting(bool pdfOnly);
    // Called with the temporary file's path after each piece of a PDF is written, so that a test can
    // interrupt a print halfway.
    static void setPdfWriteHookForTesting(std::function<void(const QString& path)> hook);

signals:
    void SectionFormat(const QString& section);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void print();
    void printToPdf(const QString& name, int resolution);
    void paintPages(QPainter& painter, QPagedPaintDevice& device, int resolution, int runs, bool gray);
    void refreshView();

    QString dataFile_;
    QString templateFile_;
    std::optional<Template> template_;
    QString templateError_;
    int quality_ = 0;
    int colorMode_ = 2;
    int copies_ = 1;
    int zoom_ = 100;
    int target_ = 0;
    int page_ = 0;
    Document doc_;
    bool laidOut_ = false; // doc_ is the template's over the data file
    Layout* layout_ = nullptr;
    QString lastPdf_;
    QScrollArea* scroll_;
    PageView* view_;
};

} // namespace reports
