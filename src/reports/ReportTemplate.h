#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

// A report template (.vsr): a JSON file of our own that describes the page, the named sections and
// their fields. Positions and sizes are twips; a field's place is relative to its section.
namespace reports {

// A template or data file that is missing or cannot be read: the file and the reason, for the user.
class ReportError : public std::runtime_error {
public:
    ReportError(const QString& file, const QString& reason);
    const QString& file() const { return file_; }
    const QString& reason() const { return reason_; }

private:
    QString file_;
    QString reason_;
};

struct FontSpec {
    QString family;
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

enum class FieldKind { Label, Data, PageNumber, Image, Line, Box };
enum class SectionKind { ReportHeader, PageHeader, Detail, PageFooter };

struct Field {
    QString name;
    FieldKind kind = FieldKind::Label;
    int left = 0, top = 0, width = 0, height = 0;
    // A label's text; for a data field the pattern its value fills ("%1"); for a page number the
    // pattern of the page and the count ("Page %1 of %2").
    QString caption;
    QString column;  // data field: the record source's column
    QString picture; // image: the file shown (relative to the template's folder)
    int font = 0;    // index into Template::fonts
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false; // text broken over as many lines as it needs; its section grows to hold them
    // Text that does not fit the field is cut at its edge, the last line shown ending in an ellipsis;
    // a wrapped field so kept never grows its section.
    bool clip = false;
    // Points: text that does not fit at the field's font steps down half a point at a time to this size
    // before it is cut as a clipped field's is; 0 keeps the font's size.
    double smallest = 0;
    bool alignBottom = false; // text that fits stands at the field's foot
    bool visible = true;
    QColor color = Qt::black; // text and lines
    QColor fill;              // box: invalid for none
    int lineWidth = 15;       // lines and boxes
};

struct Section {
    QString name;
    SectionKind kind = SectionKind::Detail;
    int height = 0;
    std::vector<Field> fields;
};

struct Template {
    QString path;
    bool landscape = false;
    int pageWidth = 0, pageHeight = 0; // the paper in its orientation
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    QString recordSource; // a fixed query run on the data file; "" for a detail formatted once
    std::vector<FontSpec> fonts;
    std::vector<Section> sections;

    const Section* section(SectionKind kind) const;
    Field* field(const QString& name);
    // Sets "caption", "visible", "Width", "Height" or an image's "picture" (a file) of a named field; a
    // name or property the
    // template lacks is ignored. Returns whether a field took the value.
    bool setFieldProperty(const QString& fieldName, const QString& property, const QVariant& value);

    QHash<QString, std::pair<int, int>> index; // field name to section and field
};

// Reads and checks a template file; raises ReportError.
Template readTemplate(const QString& path);
// The same from the file's text (path only names it in errors and resolves pictures).
Template parseTemplate(const QByteArray& json, const QString& path);

} // namespace reports
