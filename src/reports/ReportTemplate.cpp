/*
 * Reads a report template from JSON into a Template, and sets single field properties by name
 * afterwards. Every failed check throws a ReportError with the file and a reason. A Template that
 * is returned therefore has room inside its margins, sections of distinct known kinds including a
 * detail, and uniquely named fields of known kinds whose fonts exist. Font 0 is a built-in
 * default, and named fonts follow it at indices recorded in a name table that the fields use. The
 * index maps each field name to its section and field positions for field() and
 * setFieldProperty().
 */
#include "reports/ReportTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace reports {

// what() joins the file and the reason, while each also stays readable on its own.
ReportError::ReportError(const QString& file, const QString& reason)
    : std::runtime_error((file + QStringLiteral(": ") + reason).toStdString()), file_(file), reason_(reason) {
}

namespace {

struct Reader {
    QString path;
    [[noreturn]] void fail(const QString& reason) const { throw ReportError(path, reason); }

    // A fallback of -1 makes the key required. A present key must be a number from 0 to 1e6 and is
    // rounded, so 720.4 gives 720. A null value fails even when a fallback is given.
    int twips(const QJsonObject& o, const char* key, const QString& where, int fallback = -1) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() && fallback >= 0)
            return fallback;
        if (!v.isDouble() || v.toDouble() < 0 || v.toDouble() > 1e6)
            fail(QStringLiteral("%1 needs a size \"%2\" in twips.").arg(where, QLatin1String(key)));
        return qRound(v.toDouble());
    }

    // An absent key gives the fallback; a present one must parse with QColor::fromString, and a
    // non-string value does not.
    QColor colour(const QJsonObject& o, const char* key, const QString& where, QColor fallback) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        const QColor c = QColor::fromString(v.toString());
        if (!c.isValid())
            fail(QStringLiteral("%1 has no colour that can be read in \"%2\".")
                     .arg(where, QLatin1String(key)));
        return c;
    }
};

// Kind names match exactly, case included.
const QHash<QString, FieldKind>& fieldKinds() {
    static const QHash<QString, FieldKind> kinds{{QStringLiteral("label"), FieldKind::Label},
                                                 {QStringLiteral("data"), FieldKind::Data},
                                                 {QStringLiteral("pageNumber"), FieldKind::PageNumber},
                                                 {QStringLiteral("image"), FieldKind::Image},
                                                 {QStringLiteral("line"), FieldKind::Line},
                                                 {QStringLiteral("box"), FieldKind::Box}};
    return kinds;
}

const QHash<QString, SectionKind>& sectionKinds() {
    static const QHash<QString, SectionKind> kinds{
        {QStringLiteral("reportHeader"), SectionKind::ReportHeader},
        {QStringLiteral("pageHeader"), SectionKind::PageHeader},
        {QStringLiteral("detail"), SectionKind::Detail},
        {QStringLiteral("pageFooter"), SectionKind::PageFooter}};
    return kinds;
}

// Any other text, including an absent one, aligns left.
Qt::Alignment alignment(const QString& text) {
    if (text == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (text == QLatin1String("right"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

} // namespace

// parseTemplate allows one section per kind, so the first match is the only one.
const Section* Template::section(SectionKind kind) const {
    for (const Section& s : sections) {
        if (s.kind == kind)
            return &s;
    }
    return nullptr;
}

// The pointer is into the sections' vectors and lasts only while they are not reallocated.
Field* Template::field(const QString& name) {
    const auto it = index.constFind(name);
    if (it == index.constEnd())
        return nullptr;
    return &sections[size_t(it->first)].fields[size_t(it->second)];
}

// Property names match without regard to case. Width and height are rounded and kept at zero or
// above. An unknown field or property returns false without changing anything.
bool Template::setFieldProperty(const QString& fieldName, const QString& property, const QVariant& value) {
    Field* f = field(fieldName);
    if (!f)
        return false;
    if (property.compare(QLatin1String("caption"), Qt::CaseInsensitive) == 0)
        f->caption = value.toString();
    else if (property.compare(QLatin1String("visible"), Qt::CaseInsensitive) == 0)
        f->visible = value.toBool();
    else if (property.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0)
        f->width = qMax(0, qRound(value.toDouble()));
    else if (property.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0)
        f->height = qMax(0, qRound(value.toDouble()));
    else if (property.compare(QLatin1String("picture"), Qt::CaseInsensitive) == 0)
        f->picture = value.toString();
    else
        return false;
    return true;
}

// Existence is checked first so that a missing file gets its own message; any other open failure
// reports QFile's error text.
Template readTemplate(const QString& path) {
    QFile file(path);
    if (!QFileInfo::exists(path))
        throw ReportError(path, QStringLiteral("the file does not exist."));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(path, file.errorString());
    return parseTemplate(file.readAll(), path);
}

Template parseTemplate(const QByteArray& json, const QString& path) {
    const Reader r{path};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        r.fail(QStringLiteral("it is not a report template (%1 at character %2).")
                   .arg(error.errorString())
                   .arg(error.offset));
    if (!doc.isObject())
        r.fail(QStringLiteral("it is not a report template."));
    const QJsonObject root = doc.object();

    Template t;
    t.path = path;
    // A missing page object reads as empty, and then the required width fails. Margins default to
    // 0.
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    t.landscape = page.value(QLatin1String("orientation")).toString() == QLatin1String("landscape");
    t.pageWidth = r.twips(page, "width", QStringLiteral("The page"));
    t.pageHeight = r.twips(page, "height", QStringLiteral("The page"));
    const QJsonObject margins = page.value(QLatin1String("margins")).toObject();
    t.marginLeft = r.twips(margins, "left", QStringLiteral("The margins"), 0);
    t.marginTop = r.twips(margins, "top", QStringLiteral("The margins"), 0);
    t.marginRight = r.twips(margins, "right", QStringLiteral("The margins"), 0);
    t.marginBottom = r.twips(margins, "bottom", QStringLiteral("The margins"), 0);
    // For example, a 12240-twip page with left and right margins adding up to 12240 fails here.
    if (t.marginLeft + t.marginRight >= t.pageWidth || t.marginTop + t.marginBottom >= t.pageHeight)
        r.fail(QStringLiteral("its margins leave no room on the page."));
    t.recordSource = root.value(QLatin1String("recordSource")).toString();

    QHash<QString, int> fontNames;
    // The default font takes index 0, so that named fonts start at 1 in the object's iteration
    // order.
    t.fonts.push_back(FontSpec{QStringLiteral("DejaVu Sans"), 10, false, false});
    const QJsonObject fonts = root.value(QLatin1String("fonts")).toObject();
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
        const QJsonObject f = it.value().toObject();
        FontSpec spec;
        spec.family = f.value(QLatin1String("family")).toString(QStringLiteral("DejaVu Sans"));
        spec.size = f.value(QLatin1String("size")).toDouble(10);
        spec.bold = f.value(QLatin1String("bold")).toBool();
        spec.italic = f.value(QLatin1String("italic")).toBool();
        if (spec.size < 1 || spec.size > 200)
            r.fail(QStringLiteral("the font \"%1\" has no size that can be printed.").arg(it.key()));
        fontNames.insert(it.key(), int(t.fonts.size()));
        t.fonts.push_back(spec);
    }

    const QJsonArray sections = root.value(QLatin1String("sections")).toArray();
    if (sections.isEmpty())
        r.fail(QStringLiteral("it has no sections."));
    // An entry that is not an object reads as empty and fails for having no name.
    for (const QJsonValue& sv : sections) {
        const QJsonObject so = sv.toObject();
        Section s;
        s.name = so.value(QLatin1String("name")).toString();
        const QString kind = so.value(QLatin1String("kind")).toString();
        if (s.name.isEmpty())
            r.fail(QStringLiteral("a section has no name."));
        if (!sectionKinds().contains(kind))
            r.fail(QStringLiteral("the section \"%1\" has no kind that can be used (\"%2\").")
                       .arg(s.name, kind));
        s.kind = sectionKinds().value(kind);
        // Only sections already pushed are checked, which is enough to catch a second one of a
        // kind.
        if (t.section(s.kind))
            r.fail(QStringLiteral("it has two sections of the kind \"%1\".").arg(kind));
        const QString where = QStringLiteral("The section \"%1\"").arg(s.name);
        s.height = r.twips(so, "height", where);

        for (const QJsonValue& fv : so.value(QLatin1String("fields")).toArray()) {
            const QJsonObject fo = fv.toObject();
            Field f;
            f.name = fo.value(QLatin1String("name")).toString();
            const QString fieldWhere = QStringLiteral("The field \"%1\"").arg(f.name);
            if (f.name.isEmpty())
                r.fail(QStringLiteral("a field of the section \"%1\" has no name.").arg(s.name));
            // The index spans all sections, so a field name is unique across the template.
            if (t.index.contains(f.name))
                r.fail(QStringLiteral("two fields are named \"%1\".").arg(f.name));
            const QString fk = fo.value(QLatin1String("kind")).toString();
            if (!fieldKinds().contains(fk))
                r.fail(QStringLiteral("the field \"%1\" has no kind that can be used (\"%2\").")
                           .arg(f.name, fk));
            f.kind = fieldKinds().value(fk);
            f.left = r.twips(fo, "left", fieldWhere);
            f.top = r.twips(fo, "top", fieldWhere);
            f.width = r.twips(fo, "width", fieldWhere);
            f.height = r.twips(fo, "height", fieldWhere);
            // A data field's caption defaults to "%1", so it shows its value alone; other kinds
            // default to an empty caption.
            f.caption = fo.value(QLatin1String("caption"))
                            .toString(f.kind == FieldKind::Data ? QStringLiteral("%1") : QString());
            f.column = fo.value(QLatin1String("column")).toString();
            if (f.kind == FieldKind::Data && f.column.isEmpty())
                r.fail(QStringLiteral("the data field \"%1\" names no column.").arg(f.name));
            f.picture = fo.value(QLatin1String("picture")).toString();
            const QString fontName = fo.value(QLatin1String("font")).toString();
            if (!fontName.isEmpty()) {
                if (!fontNames.contains(fontName))
                    r.fail(QStringLiteral("the field \"%1\" uses the font \"%2\", which the template lacks.")
                               .arg(f.name, fontName));
                f.font = fontNames.value(fontName);
            }
            f.align = alignment(fo.value(QLatin1String("align")).toString());
            f.wrap = fo.value(QLatin1String("wrap")).toBool();
            f.clip = fo.value(QLatin1String("clip")).toBool();
            // An absent "smallest" reads as 0, which the layout takes as no shrinking.
            f.smallest = fo.value(QLatin1String("smallest")).toDouble();
            f.alignBottom = fo.value(QLatin1String("valign")).toString() == QLatin1String("bottom");
            f.visible = fo.value(QLatin1String("visible")).toBool(true);
            f.color = r.colour(fo, "color", fieldWhere, Qt::black);
            f.fill = r.colour(fo, "fill", fieldWhere, QColor());
            // Lines and box outlines default to 15 twips.
            f.lineWidth = r.twips(fo, "lineWidth", fieldWhere, 15);
            // The positions are taken before the pushes: the field's within its section, and the
            // section's once it is appended.
            t.index.insert(f.name, {int(t.sections.size()), int(s.fields.size())});
            s.fields.push_back(std::move(f));
        }
        t.sections.push_back(std::move(s));
    }
    if (!t.section(SectionKind::Detail))
        r.fail(QStringLiteral("it has no section of the kind \"detail\"."));
    return t;
}

} // namespace reports
