#pragma once

#include "reports/ReportTemplate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;

// The report laid out into pages: a display list per page in twips, painted at any scale on the screen,
// into a picture or onto a printer.
namespace reports {

struct PageItem {
    enum Kind : quint8 { Text, PageNumber, Line, Box, Image };
    Kind kind = Text;
    quint8 font = 0;   // index into Document::fonts
    quint16 align = 0; // Qt::Alignment of a text
    quint16 lineWidth = 0;
    qint32 x = 0, y = 0, w = 0, h = 0;
    QRgb color = 0;
    QRgb fill = 0; // a box's fill; 0 for none
    QString text;  // the text; a page number's pattern; an image's file
};

struct Document {
    int pageWidth = 0, pageHeight = 0;
    bool landscape = false;
    std::vector<QFont> fonts;
    std::vector<std::vector<PageItem>> pages;
    QHash<QString, QImage> images; // by file, as read while laying out
    int pageCount() const { return int(pages.size()); }
};

// The rows of a template's record source: the named columns, each a list of texts.
struct RecordRows {
    QStringList columns;
    QList<QStringList> values; // one list per column
    qsizetype count = 0;
};

// The font of a template's font at 1 pixel = 1 twip, so that metrics are twips on every device.
QFont layoutFont(const FontSpec& spec);

// Lays a template out over its rows. Each section is announced before it is formatted, so that the
// caller can still change its fields; the template is read afresh for every section.
class Layout {
public:
    using SectionHook = std::function<void(const QString& section)>;

    Layout(Template& tmpl, const RecordRows& rows, SectionHook hook);
    Document run();
    // Pages begun so far: valid while laying out and after.
    int pageCount() const { return int(doc_.pages.size()); }

private:
    struct Piece {
        std::vector<PageItem> items; // y relative to the section's top
        int height = 0;
    };
    Piece format(const Section& section, qsizetype row);
    // Adds a text field's lines; returns how much taller than the field they run.
    int addText(Piece& piece, const Field& f, const QString& text, PageItem::Kind kind);
    // The index in Document::fonts of a template font at another size, added on first use.
    int sizedFont(int font, double points);
    void beginPage(qsizetype row);
    void endPage(qsizetype row);
    void place(Piece& piece, qsizetype row);
    int bodyBottom() const;

    Template& t_;
    const RecordRows& rows_;
    SectionHook hook_;
    Document doc_;
    std::vector<QFontMetricsF> metrics_;
    std::vector<int> lineHeights_;
    QHash<QPair<int, int>, int> sizedFonts_; // (font, half points) to its index
    QHash<QString, int> columnIndex_;
    int y_ = 0;
    int bodyTop_ = 0;
};

// Paints one page, scaled so that one twip is `scale` device units.
void paintPage(QPainter& painter, const Document& doc, int page, double scale);
// A page as a picture for review, at the given dots per inch.
QImage pageImage(const Document& doc, int page, int dpi);

} // namespace reports
