/*
 * Lays a report template out into pages of display items measured in twips, and paints those items
 * onto any device. run() formats every section and keeps every page. plan() records only where
 * each page begins (row, row-source position, sections formatted so far) and the field changes
 * noted while sections were announced. The document it returns reads pages through page(), which
 * lays one page out again from a copy of the template. A page laid out again goes through the same
 * beginPage, format, place and endPage calls, with again_ set, and endPage then sets done_ to stop
 * the row loop. Pages holding part of a detail taller than the body are kept, and up to eight
 * pages laid out again stay cached.
 */
#include "reports/ReportLayout.h"
#include "reports/FieldText.h"

#include <QFileInfo>
#include <QPainter>
#include <cmath>

namespace reports {

// A 10-point spec gives a pixel size of 200; the qMax keeps a size that rounds to zero at one
// pixel.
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

// A list with a source asks it for the page, which may lay that page out again; otherwise the
// stored pages are indexed without a bounds check.
const PageList::Items& PageList::operator[](size_t page) const {
    if (source_)
        return source_->page(page);
    return stored_[page];
}

// Column names are lower-cased so that format() matches a Data field's column without regard to
// case. A template without a record source reads no columns, so each of its Data fields finds no
// column.
Layout::Layout(Template& tmpl, const RowSource& rows, SectionHook hook)
    : t_(&tmpl), rows_(rows), hook_(std::move(hook)) {
    const QStringList columns = tmpl.recordSource.isEmpty() ? QStringList() : rows_.columnNames();
    for (qsizetype i = 0; i < columns.size(); ++i)
        columnIndex_.insert(columns.at(i).toLower(), int(i));
}

// The delegation binds rows_ to the shared object first; keeping the pointer afterwards keeps that
// reference valid for the pages laid out again later.
Layout::Layout(Template& tmpl, std::shared_ptr<const RowSource> rows, SectionHook hook)
    : Layout(tmpl, *rows, std::move(hook)) {
    ownedRows_ = std::move(rows);
}

// For example, a page height of 15840 with a bottom margin of 1440 and a 720-twip footer gives
// 13680.
int Layout::bodyBottom() const {
    const Section* footer = t_->section(SectionKind::PageFooter);
    return t_->pageHeight - t_->marginBottom - (footer ? footer->height : 0);
}

// Template fonts at their own size are used as they are. Other sizes are cached by half points, so
// 9.3 and 9.5 points both key as 19 and share whichever font was made first. doc_.fonts, metrics_
// and lineHeights_ grow together, so one index serves all three.
int Layout::sizedFont(int font, double points) {
    const FontSpec& spec = t_->fonts[size_t(font)];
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

// Shrink-to-fit texts, single-line texts and wrapped texts take separate paths. Only a wrapped
// text that is neither clipped nor shrunk reports an overflow: for example, 4 lines of 240 twips
// in a 720-twip field return 240.
int Layout::addText(Piece& piece, const Field& f, const QString& text, PageItem::Kind kind) {
    PageItem item;
    item.kind = kind;
    item.font = quint8(f.font);
    // The single-line paths keep the bottom flag so that paintPage sets the baseline at the box's
    // bottom.
    item.align = quint16(f.align | (f.alignBottom ? Qt::AlignBottom : Qt::AlignTop));
    item.x = f.left;
    item.w = f.width;
    item.color = f.color.rgba();
    QStringList lines;
    // The callback gives fitText a font, its metrics and its line height for each size it asks
    // about, registering that size through sizedFont.
    if (kind == PageItem::Text && f.smallest > 0) {
        const FittedText fitted = fitText(text, t_->fonts[size_t(f.font)].size, f.smallest, f.width, f.height,
                                          f.wrap, [this, &f](double points) {
                                              const size_t i = size_t(sizedFont(f.font, points));
                                              return SizedFont{doc_.fonts[i], metrics_[i], lineHeights_[i]};
                                          });
        item.font = quint8(sizedFont(f.font, fitted.size));
        lines = fitted.lines;
        // Unwrapped fitted text draws only its first line, in the whole field box.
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
        // A page number is left whole, since its pattern is replaced only when painted.
        if (f.clip && kind == PageItem::Text)
            item.text = cutLines({item.text}, 1, metrics_[size_t(f.font)], f.width).constFirst();
        piece.items.push_back(std::move(item));
        return 0;
    } else {
        // When clipped, as many lines are kept as whole line heights fit. For example, a height of
        // 700 with 240-twip lines keeps 2. The qMax keeps a zero line height from dividing by
        // zero.
        const QFontMetricsF& fm = metrics_[size_t(f.font)];
        lines = breakLines(text, doc_.fonts[size_t(f.font)], fm, f.width);
        if (f.clip)
            lines = cutLines(lines, f.height / qMax(1, lineHeights_[size_t(f.font)]), fm, f.width);
    }
    // This is the line height of item.font, which for fitted text is the sized font.
    const int lineHeight = lineHeights_[size_t(item.font)];
    // Bottom alignment shifts the block down instead. For example, 2 lines of 240 in 720 twips
    // shift by 240; text taller than the field gets no shift and runs below it.
    const int shift = f.alignBottom ? qMax(0, f.height - int(lines.size()) * lineHeight) : 0;
    // Each line gets a box of its own height, so the lines are top-aligned within it.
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

// Every formatted section takes the next number from sections_, the counter that noteFieldProperty
// and fieldsAsAt match against.
Layout::Piece Layout::format(const Section& announced, qsizetype row) {
    const qint64 number = sections_++;
    const Section* current = &announced;
    // When laying a page out again, the section is looked up again by kind, because fieldsAsAt may
    // have replaced the template that `announced` pointed into.
    if (again_) {
        const SectionKind kind = announced.kind;
        fieldsAsAt(number);
        current = t_->section(kind);
    } else if (hook_) {
        hook_(announced.name);
    }
    const Section& section = *current;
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
                // A missing column or a row out of range leaves the value empty; every "%1" in the
                // caption is replaced.
                const int column = columnIndex_.value(f.column.toLower(), -1);
                if (column >= 0 && row >= 0 && row < rows_.rowCount())
                    value = rows_.value(column, row);
                text.replace(QLatin1String("%1"), value);
            }
            // The section grows by the largest overflow among its fields.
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
            // An invalid fill colour becomes 0, which paintPage takes as no fill.
            item.fill = f.fill.isValid() ? f.fill.rgba() : 0;
            piece.items.push_back(std::move(item));
            break;
        }
        case FieldKind::Image: {
            // A relative picture path is resolved against the template file's directory. Each path
            // is read once, and an unreadable one is cached as a null image so it is not read
            // again.
            const QString path = QFileInfo(f.picture).isAbsolute()
                                     ? f.picture
                                     : QFileInfo(t_->path).absolutePath() + QLatin1Char('/') + f.picture;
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

// Moves the items onto the current page, adding the left margin and dy to their coordinates.
void Layout::put(std::vector<PageItem>& items, int dy) {
    for (PageItem& item : items) {
        item.x += t_->marginLeft;
        item.y += dy;
        current_.push_back(std::move(item));
    }
}

void Layout::beginPage(qsizetype row) {
    // The report header goes only on the first page: on the first pass that is when no start is
    // recorded yet, and when laying a page out again it is when the target is page 0.
    const bool first = again_ ? target_ == 0 : starts_.empty();
    if (!again_) {
        // Only a report over rows is laid out again, so only its rows' places are asked for.
        const bool overRows = !keepAll_ && !t_->recordSource.isEmpty();
        // The start is recorded before any header is formatted, so a page laid out again numbers
        // its sections from the same count.
        starts_.push_back({row, overRows ? rows_.position(row) : 0, sections_, keepAll_});
        if (keepAll_)
            doc_.pages.emplace_back();
    }
    current_.clear();
    y_ = t_->marginTop;
    if (first) {
        if (const Section* header = t_->section(SectionKind::ReportHeader)) {
            Piece piece = format(*header, row);
            put(piece.items, y_);
            y_ += piece.height;
        }
    }
    if (const Section* header = t_->section(SectionKind::PageHeader)) {
        Piece piece = format(*header, row);
        put(piece.items, y_);
        y_ += piece.height;
    }
    // place() uses this mark so that it never breaks a page that has no detail on it yet.
    bodyTop_ = y_;
}

// The footer is pinned to the bottom margin whatever the body holds. Where the page goes depends
// on the mode: run() stores it, plan() keeps it only when it is marked kept, and laying a page out
// again leaves current_ for page() to take.
void Layout::endPage(qsizetype row) {
    if (const Section* footer = t_->section(SectionKind::PageFooter)) {
        Piece piece = format(*footer, row);
        put(piece.items, t_->pageHeight - t_->marginBottom - footer->height);
    }
    if (again_) {
        done_ = true; // the page laid out anew is complete
    } else if (keepAll_) {
        doc_.pages.back() = std::move(current_);
    } else if (starts_.back().kept) {
        kept_[int(starts_.size()) - 1] = std::move(current_);
    }
    if (!again_)
        current_ = {};
}

void Layout::place(Piece& piece, qsizetype row) {
    // row - 1 gives the ending page's footer the last row placed on it. After the target page is
    // complete, nothing more is laid out.
    if (y_ + piece.height > bodyBottom() && y_ > bodyTop_) {
        endPage(row - 1);
        if (done_)
            return;
        beginPage(row);
    }
    if (y_ + piece.height <= bodyBottom()) {
        put(piece.items, y_);
        y_ += piece.height;
        return;
    }
    // Taller than a whole page: what does not fit goes on to the next pages, cut between lines. Such
    // pages are kept as laid out, since they begin inside a detail.
    starts_.back().kept = true;
    // Each pass puts on this page the items whose bottom, less the cut, fits in the room left. The
    // next cut is the smallest y among the rest, so they start at the next body top. For example,
    // with room 1000 and cut 0, an item at y 900 with height 240 ends at 1140 and moves on.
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
        put(here, y_ - cut);
        if (next.empty()) {
            // Only the part of the section below the last cut adds to y_.
            y_ += piece.height - cut;
            return;
        }
        int nextCut = next.front().y;
        for (const PageItem& item : next)
            nextCut = qMin(nextCut, item.y);
        endPage(row);
        beginPage(row);
        starts_.back().kept = true;
        cut = nextCut;
        rest = std::move(next);
    }
}

// The template fonts take indices 0 onward in the document, matching the indices that fields hold;
// sized fonts follow them.
void Layout::begin() {
    doc_ = Document();
    doc_.pageWidth = t_->pageWidth;
    doc_.pageHeight = t_->pageHeight;
    doc_.landscape = t_->landscape;
    for (const FontSpec& spec : t_->fonts) {
        doc_.fonts.push_back(layoutFont(spec));
        metrics_.emplace_back(doc_.fonts.back());
        lineHeights_.push_back(int(std::ceil(metrics_.back().lineSpacing())));
    }
}

void Layout::layOutRows(qsizetype first) {
    const Section* detail = t_->section(SectionKind::Detail);
    // Without a record source, the detail is formatted once, for row 0.
    const qsizetype rows = t_->recordSource.isEmpty() ? 1 : rows_.rowCount();
    beginPage(first);
    for (qsizetype row = first; row < rows && !done_; ++row) {
        Piece piece = format(*detail, row);
        place(piece, row);
    }
    // The last page's footer gets the last row.
    if (!done_)
        endPage(rows - 1);
}

Document Layout::run() {
    keepAll_ = true;
    begin();
    layOutRows(0);
    return std::move(doc_);
}

// The template is copied before the first pass, so pages laid out again start from it unchanged.
// The hook is cleared so that sections are not announced twice. The returned document shares the
// fonts and images made so far, and its page count is the number of starts.
Document Layout::plan() {
    keepAll_ = false;
    initial_ = *t_;
    begin();
    layOutRows(0);
    // From here on the pages are laid out from the template as it was, with the changes noted.
    hook_ = nullptr;
    t_ = &*initial_;
    Document doc;
    doc.pageWidth = doc_.pageWidth;
    doc.pageHeight = doc_.pageHeight;
    doc.landscape = doc_.landscape;
    doc.fonts = doc_.fonts;
    doc.images = doc_.images;
    doc.pages.setSource(shared_from_this(), starts_.size());
    return doc;
}

void Layout::noteFieldProperty(const QString& field, const QString& property, const QVariant& value) {
    // Changes are tied to the section being announced, which format() has already counted. They
    // are noted only during plan()'s first pass.
    if (!keepAll_ && !again_ && sections_ > 0)
        changes_.push_back({sections_ - 1, field, property, value});
}

// Changes are replayed in order up to `section`. The copy restarts from the initial template when
// an earlier section is asked for. For example, with changes at sections 3, 7 and 12, asking for 8
// applies 3 and 7; asking then for 5 finds 7 past it, so it restarts and applies only 3.
void Layout::fieldsAsAt(qint64 section) {
    if (changes_.empty())
        return;
    if (!replay_ || (applied_ > 0 && changes_[applied_ - 1].section > section)) {
        replay_ = *initial_;
        applied_ = 0;
    }
    t_ = &*replay_;
    for (; applied_ < changes_.size() && changes_[applied_].section <= section; ++applied_) {
        const FieldChange& c = changes_[applied_];
        replay_->setFieldProperty(c.field, c.property, c.value);
    }
}

// The page is served from the kept pages first, then from the recent cache; only then is it laid
// out again from its recorded start.
const PageList::Items& Layout::page(size_t page) {
    static const PageList::Items none;
    if (page >= starts_.size())
        return none;
    if (const auto it = kept_.find(int(page)); it != kept_.end())
        return it->second;
    for (const auto& [index, items] : recent_) {
        if (index == int(page))
            return *items;
    }
    const PageStart& start = starts_[page];
    again_ = true;
    target_ = int(page);
    done_ = false;
    // The section counter is reset so that format() numbers sections as on the first pass and
    // fieldsAsAt replays the matching changes.
    sections_ = start.section;
    if (!t_->recordSource.isEmpty())
        rows_.seek(start.row, start.position);
    layOutRows(start.row);
    again_ = false;
    // The last few pages stay at hand: the preview repaints the page shown, a print asks once each.
    recent_.insert(recent_.begin(),
                   {int(page), std::make_shared<const PageList::Items>(std::move(current_))});
    current_ = {};
    if (recent_.size() > 8)
        recent_.pop_back();
    return *recent_.front().second;
}

// All coordinates are twips, and the fonts are one pixel per twip, so the single scale fits text
// and shapes to the device. Grey keeps each colour's alpha.
void paintPage(QPainter& painter, const Document& doc, int page, double scale, bool gray) {
    auto colour = [gray](QRgb rgba) {
        const int tone = qGray(rgba);
        return gray ? QColor(tone, tone, tone, qAlpha(rgba)) : QColor::fromRgba(rgba);
    };
    if (page < 0 || page >= doc.pageCount())
        return;
    painter.save();
    painter.scale(scale, scale);
    int font = -1;
    std::vector<QFontMetricsF> metrics;
    metrics.reserve(doc.fonts.size());
    for (const QFont& f : doc.fonts)
        metrics.emplace_back(f);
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
            painter.setPen(colour(item.color));
            QString text = item.text;
            // "%1" becomes the 1-based page number and "%2" the page count.
            if (item.kind == PageItem::PageNumber)
                text.replace(QLatin1String("%1"), pageText).replace(QLatin1String("%2"), countText);
            if (text.isEmpty())
                break;
            // Every item is one line: drawn at its baseline, where a text drawn into its box would stand,
            // without laying it out as a paragraph again.
            const QFontMetricsF& fm = metrics[size_t(font)];
            const Qt::Alignment align(item.align);
            double x = item.x;
            if (align & (Qt::AlignRight | Qt::AlignHCenter)) {
                const double room = item.w - fm.horizontalAdvance(text);
                x += align & Qt::AlignRight ? room : room / 2;
            }
            // The baseline follows the alignment. For example, with h 240, ascent 180 and descent
            // 50, vertical centring puts it at item.y + 5 + 180.
            double y = item.y + fm.ascent();
            if (align & Qt::AlignBottom)
                y = item.y + item.h - fm.descent();
            else if (align & Qt::AlignVCenter)
                y = item.y + (item.h - fm.ascent() - fm.descent()) / 2 + fm.ascent();
            painter.drawText(QPointF(x, y), text);
            break;
        }
        case PageItem::Line: {
            QPen pen(colour(item.color), item.lineWidth);
            // A flat cap ends the line exactly at its end point.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QLineF(item.x, item.y, item.x + item.w, item.y + item.h));
            break;
        }
        case PageItem::Box: {
            const QRectF rect(item.x, item.y, item.w, item.h);
            // The fill is painted first so that the outline stays on top; a line width of 0 draws
            // no outline.
            if (item.fill)
                painter.fillRect(rect, colour(item.fill));
            if (item.lineWidth) {
                painter.setPen(QPen(colour(item.color), item.lineWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            break;
        }
        case PageItem::Image:
            painter.drawImage(QRectF(item.x, item.y, item.w, item.h),
                              gray ? doc.images.value(item.text).convertToFormat(QImage::Format_Grayscale8)
                                   : doc.images.value(item.text));
            break;
        }
    }
    painter.restore();
}

QImage pageImage(const Document& doc, int page, int dpi) {
    // There are 1440 twips to an inch: a 12240-twip page at 96 dpi is 816 pixels wide.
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
