#include "reports/ReportLayout.h"
#include "reports/FieldText.h"

#include <QFileInfo>
#include <QPainter>
#include <cmath>

namespace reports {

QFont layoutFont(const FontSpec& spec) {
    QFont font(spec.family);
    // One pixel is one twip (a point is 20 twips); without hinting the advances scale linearly, so a
    // line broken here breaks the same at every zoom and on the printer.
    font.setPixelSize(qMax(1, qRound(spec.size * 20)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Layout::Layout(Template& tmpl, const RecordRows& rows, SectionHook hook)
    : t_(tmpl), rows_(rows), hook_(std::move(hook)) {
    for (qsizetype i = 0; i < rows_.columns.size(); ++i)
        columnIndex_.insert(rows_.columns.at(i).toLower(), int(i));
}

int Layout::bodyBottom() const {
    const Section* footer = t_.section(SectionKind::PageFooter);
    return t_.pageHeight - t_.marginBottom - (footer ? footer->height : 0);
}

int Layout::sizedFont(int font, double points) {
    const FontSpec& spec = t_.fonts[size_t(font)];
    if (points == spec.size)
        return font;
    const QPair<int, int> key(font, qRound(points * 2));
    if (const auto found = sizedFonts_.constFind(key); found != sizedFonts_.cend())
        return found.value();
    if (doc_.fonts.size() > 255) // a page item holds a font's index in a byte
        return font;
    FontSpec sized = spec;
    sized.size = points;
    doc_.fonts.push_back(layoutFont(sized));
    metrics_.emplace_back(doc_.fonts.back());
    lineHeights_.push_back(int(std::ceil(metrics_.back().lineSpacing())));
    const int index = int(doc_.fonts.size()) - 1;
    sizedFonts_.insert(key, index);
    return index;
}

int Layout::addText(Piece& piece, const Field& f, const QString& text, PageItem::Kind kind) {
    PageItem item;
    item.kind = kind;
    item.font = quint8(f.font);
    item.align = quint16(f.align | (f.alignBottom ? Qt::AlignBottom : Qt::AlignTop));
    item.x = f.left;
    item.w = f.width;
    item.color = f.color.rgba();
    QStringList lines;
    if (kind == PageItem::Text && f.smallest > 0) {
        const FittedText fitted = fitText(text, t_.fonts[size_t(f.font)].size, f.smallest, f.width, f.height,
                                          f.wrap, [this, &f](double points) {
                                              const size_t i = size_t(sizedFont(f.font, points));
                                              return SizedFont{doc_.fonts[i], metrics_[i], lineHeights_[i]};
                                          });
        item.font = quint8(sizedFont(f.font, fitted.size));
        lines = fitted.lines;
        if (!f.wrap) {
            item.y = f.top;
            item.h = f.height;
            item.text = lines.value(0);
            piece.items.push_back(std::move(item));
            return 0;
        }
    } else if (!f.wrap || kind == PageItem::PageNumber) {
        item.y = f.top;
        item.h = f.height;
        item.text = text;
        if (item.text.contains(QLatin1Char('\n')) || item.text.contains(QLatin1Char('\r'))) {
            item.text.replace(QLatin1String("\r\n"), QLatin1String(" "));
            item.text.replace(QLatin1Char('\r'), QLatin1Char(' '));
            item.text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        if (f.clip && kind == PageItem::Text)
            item.text = cutLines({item.text}, 1, metrics_[size_t(f.font)], f.width).constFirst();
        piece.items.push_back(std::move(item));
        return 0;
    } else {
        const QFontMetricsF& fm = metrics_[size_t(f.font)];
        lines = breakLines(text, doc_.fonts[size_t(f.font)], fm, f.width);
        if (f.clip)
            lines = cutLines(lines, f.height / qMax(1, lineHeights_[size_t(f.font)]), fm, f.width);
    }
    const int lineHeight = lineHeights_[size_t(item.font)];
    const int shift = f.alignBottom ? qMax(0, f.height - int(lines.size()) * lineHeight) : 0;
    item.align = quint16(f.align | Qt::AlignTop);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        PageItem line = item;
        line.y = f.top + shift + int(i) * lineHeight;
        line.h = lineHeight;
        line.text = lines.at(i);
        piece.items.push_back(std::move(line));
    }
    return f.clip || f.smallest > 0 ? 0 : qMax(0, int(lines.size()) * lineHeight - f.height);
}

Layout::Piece Layout::format(const Section& section, qsizetype row) {
    if (hook_)
        hook_(section.name);
    Piece piece;
    int grow = 0;
    for (const Field& f : section.fields) {
        if (!f.visible)
            continue;
        switch (f.kind) {
        case FieldKind::Label:
        case FieldKind::Data:
        case FieldKind::PageNumber: {
            QString text = f.caption;
            if (f.kind == FieldKind::Data) {
                QString value;
                const int column = columnIndex_.value(f.column.toLower(), -1);
                if (column >= 0 && row >= 0 && row < rows_.count)
                    value = rows_.values.at(column).at(row);
                text.replace(QLatin1String("%1"), value);
            }
            grow =
                qMax(grow, addText(piece, f, text,
                                   f.kind == FieldKind::PageNumber ? PageItem::PageNumber : PageItem::Text));
            break;
        }
        case FieldKind::Line:
        case FieldKind::Box: {
            PageItem item;
            item.kind = f.kind == FieldKind::Line ? PageItem::Line : PageItem::Box;
            item.x = f.left;
            item.y = f.top;
            item.w = f.width;
            item.h = f.height;
            item.lineWidth = quint16(qMin(f.lineWidth, 65535));
            item.color = f.color.rgba();
            item.fill = f.fill.isValid() ? f.fill.rgba() : 0;
            piece.items.push_back(std::move(item));
            break;
        }
        case FieldKind::Image: {
            const QString path = QFileInfo(f.picture).isAbsolute()
                                     ? f.picture
                                     : QFileInfo(t_.path).absolutePath() + QLatin1Char('/') + f.picture;
            if (!doc_.images.contains(path))
                doc_.images.insert(path, QImage(path));
            if (doc_.images.value(path).isNull())
                break; // a picture that cannot be read prints as nothing
            PageItem item;
            item.kind = PageItem::Image;
            item.x = f.left;
            item.y = f.top;
            item.w = f.width;
            item.h = f.height;
            item.text = path;
            piece.items.push_back(std::move(item));
            break;
        }
        }
    }
    piece.height = section.height + grow;
    return piece;
}

void Layout::beginPage(qsizetype row) {
    const bool first = doc_.pages.empty();
    doc_.pages.emplace_back();
    y_ = t_.marginTop;
    auto put = [this](Piece piece) {
        for (PageItem& item : piece.items) {
            item.x += t_.marginLeft;
            item.y += y_;
            doc_.pages.back().push_back(std::move(item));
        }
        y_ += piece.height;
    };
    if (first) {
        if (const Section* header = t_.section(SectionKind::ReportHeader))
            put(format(*header, row));
    }
    if (const Section* header = t_.section(SectionKind::PageHeader))
        put(format(*header, row));
    bodyTop_ = y_;
}

void Layout::endPage(qsizetype row) {
    const Section* footer = t_.section(SectionKind::PageFooter);
    if (!footer)
        return;
    Piece piece = format(*footer, row);
    const int top = t_.pageHeight - t_.marginBottom - footer->height;
    for (PageItem& item : piece.items) {
        item.x += t_.marginLeft;
        item.y += top;
        doc_.pages.back().push_back(std::move(item));
    }
}

void Layout::place(Piece& piece, qsizetype row) {
    auto put = [this](std::vector<PageItem>& items, int cut) {
        for (PageItem& item : items) {
            item.x += t_.marginLeft;
            item.y += y_ - cut;
            doc_.pages.back().push_back(std::move(item));
        }
    };
    if (y_ + piece.height > bodyBottom() && y_ > bodyTop_) {
        endPage(row - 1);
        beginPage(row);
    }
    if (y_ + piece.height <= bodyBottom()) {
        put(piece.items, 0);
        y_ += piece.height;
        return;
    }
    // Taller than a whole page: what does not fit goes on to the next pages, cut between lines.
    std::vector<PageItem> rest = std::move(piece.items);
    int cut = 0;
    for (;;) {
        const int room = bodyBottom() - y_;
        std::vector<PageItem> here, next;
        for (PageItem& item : rest) {
            if (item.y - cut + item.h <= room)
                here.push_back(std::move(item));
            else
                next.push_back(std::move(item));
        }
        if (here.empty() && !next.empty()) { // an item taller than the page itself
            here.push_back(std::move(next.front()));
            next.erase(next.begin());
        }
        put(here, cut);
        if (next.empty()) {
            y_ += piece.height - cut;
            return;
        }
        int nextCut = next.front().y;
        for (const PageItem& item : next)
            nextCut = qMin(nextCut, item.y);
        endPage(row);
        beginPage(row);
        cut = nextCut;
        rest = std::move(next);
    }
}

Document Layout::run() {
    doc_ = Document();
    doc_.pageWidth = t_.pageWidth;
    doc_.pageHeight = t_.pageHeight;
    doc_.landscape = t_.landscape;
    for (const FontSpec& spec : t_.fonts) {
        doc_.fonts.push_back(layoutFont(spec));
        metrics_.emplace_back(doc_.fonts.back());
        lineHeights_.push_back(int(std::ceil(metrics_.back().lineSpacing())));
    }
    const Section* detail = t_.section(SectionKind::Detail);
    const qsizetype rows = t_.recordSource.isEmpty() ? 1 : rows_.count;
    beginPage(0);
    for (qsizetype row = 0; row < rows; ++row) {
        Piece piece = format(*detail, row);
        place(piece, row);
    }
    endPage(rows - 1);
    return std::move(doc_);
}

void paintPage(QPainter& painter, const Document& doc, int page, double scale) {
    if (page < 0 || page >= doc.pageCount())
        return;
    painter.save();
    painter.scale(scale, scale);
    int font = -1;
    const QString pageText = QString::number(page + 1);
    const QString countText = QString::number(doc.pageCount());
    for (const PageItem& item : doc.pages[size_t(page)]) {
        switch (item.kind) {
        case PageItem::Text:
        case PageItem::PageNumber: {
            if (item.font != font) {
                font = item.font;
                painter.setFont(doc.fonts[size_t(font)]);
            }
            painter.setPen(QColor::fromRgba(item.color));
            QString text = item.text;
            if (item.kind == PageItem::PageNumber)
                text.replace(QLatin1String("%1"), pageText).replace(QLatin1String("%2"), countText);
            painter.drawText(QRectF(item.x, item.y, item.w, item.h),
                             int(item.align) | Qt::TextDontClip | Qt::TextSingleLine, text);
            break;
        }
        case PageItem::Line: {
            QPen pen(QColor::fromRgba(item.color), item.lineWidth);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QLineF(item.x, item.y, item.x + item.w, item.y + item.h));
            break;
        }
        case PageItem::Box: {
            const QRectF rect(item.x, item.y, item.w, item.h);
            if (item.fill)
                painter.fillRect(rect, QColor::fromRgba(item.fill));
            if (item.lineWidth) {
                painter.setPen(QPen(QColor::fromRgba(item.color), item.lineWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            break;
        }
        case PageItem::Image:
            painter.drawImage(QRectF(item.x, item.y, item.w, item.h), doc.images.value(item.text));
            break;
        }
    }
    painter.restore();
}

QImage pageImage(const Document& doc, int page, int dpi) {
    const double scale = dpi / 1440.0;
    QImage image(qMax(1, qRound(doc.pageWidth * scale)), qMax(1, qRound(doc.pageHeight * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, doc, page, scale);
    return image;
}

} // namespace reports
