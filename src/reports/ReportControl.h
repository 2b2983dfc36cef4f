#pragma once

#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"

#include <QWidget>
#include <optional>

class QScrollArea;

namespace reports {

class PageView;

// The report control: loads a template, reads its data from the data file, lays it out into pages
// and shows one of them at the zoom, or prints them. Renders synchronously and announces every
// section it formats through SectionFormat, during which the fields can still be changed.
class ReportControl : public QWidget {
    Q_OBJECT
public:
    explicit ReportControl(QWidget* parent = nullptr);
    ~ReportControl() override;

    void setDataFile(const QString& path) { dataFile_ = path; }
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

    // Lays the template out to the output target; raises ReportError. A Render asked for while one
    // runs (from a section's handler) does nothing.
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

signals:
    void SectionFormat(const QString& section);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void print();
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
    Layout* layout_ = nullptr;
    QString lastPdf_;
    QScrollArea* scroll_;
    PageView* view_;
};

} // namespace reports
