#pragma once

#include "reports/ReportTemplate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

class PageSource;

// The pages of a document: held as laid out, or laid out again from their source when asked for.
class PageList {
public:
    using Items = std::vector<PageItem>;
    size_t size() const { return source_ ? count_ : stored_.size(); }
    bool empty() const { return size() == 0; }
    // A page's items; those of a source stay valid until several other pages have been asked for.
    const Items& operator[](size_t page) const;
    const Items& at(size_t page) const { return (*this)[page]; }

    class const_iterator {
    public:
        const_iterator(const PageList* list, size_t page) : list_(list), page_(page) {}
        const Items& operator*() const { return (*list_)[page_]; }
        const_iterator& operator++() {
            ++page_;
            return *this;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const PageList* list_;
        size_t page_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    Items& emplace_back() { return stored_.emplace_back(); }
    Items& back() { return stored_.back(); }
    void setSource(std::shared_ptr<PageSource> source, size_t count) {
        source_ = std::move(source);
        count_ = count;
    }

private:
    std::vector<Items> stored_;
    std::shared_ptr<PageSource> source_;
    size_t count_ = 0;
};

class PageSource {
public:
    virtual ~PageSource() = default;
    virtual const PageList::Items& page(size_t page) = 0;
};

struct Document {
    int pageWidth = 0, pageHeight = 0;
    bool landscape = false;
    std::vector<QFont> fonts;
    PageList pages;
    QHash<QString, QImage> images; // by file, as read while laying out
    int pageCount() const { return int(pages.size()); }
};

// The rows of a template's record source, as the layout reads them: in order, a row at a time, and
// again from where a page begins.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual qsizetype rowCount() const = 0;
    virtual QStringList columnNames() const = 0;
    // A column of a row: the row asked for last, the one before it, the one after it, or the one that
    // seek() went to.
    virtual QString value(int column, qsizetype row) const = 0;
    // Where a row asked for lately stands, for seek() to come back to it.
    virtual qint64 position(qsizetype row) const = 0;
    virtual void seek(qsizetype row, qint64 position) const = 0;
};

// Rows held in memory: the named columns, each a list of texts.
struct RecordRows : RowSource {
    QStringList columns;
    QList<QStringList> values; // one list per column
    qsizetype count = 0;

    qsizetype rowCount() const override { return count; }
    QStringList columnNames() const override { return columns; }
    QString value(int column, qsizetype row) const override { return values.at(column).at(row); }
    qint64 position(qsizetype row) const override { return row; }
    void seek(qsizetype, qint64) const override {}
};

// The font of a template's font at 1 pixel = 1 twip, so that metrics are twips on every device.
QFont layoutFont(const FontSpec& spec);

// Lays a template out over its rows. Each section is announced before it is formatted, so that the
// caller can still change its fields; the template is read afresh for every section.
class Layout : public PageSource, public std::enable_shared_from_this<Layout> {
public:
    using SectionHook = std::function<void(const QString& section)>;

    Layout(Template& tmpl, const RowSource& rows, SectionHook hook);
    // Over rows that the layout keeps for the pages it lays out again.
    Layout(Template& tmpl, std::shared_ptr<const RowSource> rows, SectionHook hook);
    // Every page laid out and kept.
    Document run();
    // The page breaks only: each page is laid out again when the document's pages are asked for, from
    // the rows and with the fields as the sections found them, without announcing them again. The
    // layout must be held by a shared pointer.
    Document plan();
    // Pages begun so far: valid while laying out and after.
    int pageCount() const { return int(starts_.size()); }
    // A field property that the caller set while a section was announced, to be set again when the
    // pages are laid out anew.
    void noteFieldProperty(const QString& field, const QString& property, const QVariant& value);

    const PageList::Items& page(size_t page) override;

private:
    struct Piece {
        std::vector<PageItem> items; // y relative to the section's top
        int height = 0;
    };
    // Where a page begins: enough to lay it out again by itself.
    struct PageStart {
        qsizetype row = 0;
        qint64 position = 0; // of the row in the row source
        qint64 section = 0;  // sections formatted before it
        bool kept = false;   // laid out once and kept (it holds a part of a detail taller than a page)
    };
    struct FieldChange {
        qint64 section; // set while this section was announced
        QString field, property;
        QVariant value;
    };

    void begin();
    Piece format(const Section& section, qsizetype row);
    // Adds a text field's lines; returns how much taller than the field they run.
    int addText(Piece& piece, const Field& f, const QString& text, PageItem::Kind kind);
    // The index in Document::fonts of a template font at another size, added on first use.
    int sizedFont(int font, double points);
    void beginPage(qsizetype row);
    void endPage(qsizetype row);
    void place(Piece& piece, qsizetype row);
    void layOutRows(qsizetype first);
    void put(std::vector<PageItem>& items, int dy);
    int bodyBottom() const;
    // The template as the sections from `section` on found it, when the pages are laid out again.
    void fieldsAsAt(qint64 section);

    Template* t_;
    std::shared_ptr<const RowSource> ownedRows_;
    const RowSource& rows_;
    SectionHook hook_;
    Document doc_;
    std::vector<QFontMetricsF> metrics_;
    std::vector<int> lineHeights_;
    QHash<QPair<int, int>, int> sizedFonts_; // (font, half points) to its index
    QHash<QString, int> columnIndex_;
    int y_ = 0;
    int bodyTop_ = 0;

    bool keepAll_ = true;
    bool again_ = false; // laying a page out anew
    int target_ = -1;    // the page laid out anew
    bool done_ = false;  // that page is complete
    qint64 sections_ = 0;
    std::vector<PageStart> starts_;
    PageList::Items current_; // the page being laid out
    std::map<int, PageList::Items> kept_;
    std::optional<Template> initial_; // the template as the layout began
    std::optional<Template> replay_;
    std::vector<FieldChange> changes_;
    size_t applied_ = 0;
    std::vector<std::pair<int, std::shared_ptr<const PageList::Items>>> recent_;
};

// Paints one page, scaled so that one twip is `scale` device units; in shades of grey for a print that
// is not in colour.
void paintPage(QPainter& painter, const Document& doc, int page, double scale, bool gray = false);
// A page as a picture for review, at the given dots per inch.
QImage pageImage(const Document& doc, int page, int dpi);

} // namespace reports
