// The report layer on small templates of its own: pagination, sections announced in order, field
// properties set while rendering, wrapped text, and templates that cannot be read.

#include "TestSupport.h"
#include "reports/ReportControl.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"

#include <QFontMetricsF>
#include <QTest>

using namespace reports;

namespace {

// Resolves a template name under the "reports/" folder of the test fixtures, so every template
// here comes from the tests' own files.
QString templateFile(const QString& name) {
    return fixture(QStringLiteral("reports/") + name);
}

// A register of `count` horses "Horse 01", "Horse 02", ... stored against name order, with their
// companion records and the awards given.
void makeHorses(const ProgramFolder& folder, int count, const QString& awards = QStringLiteral("Unknown")) {
    // Rows are inserted from `count` down to 1, so they are stored against name order and the
    // report's sort must put them right. Each horse gets a companion record named "zzzzz" plus its
    // name, with that horse as sire. For i = 3 this makes "Horse 03" with reg "R3". `awards` is
    // spliced between quotes as it stands, so a caller can close the literal and pass an SQL
    // expression instead.
    folder.makeDatabase({QStringLiteral("options.sql")});
    QString sql;
    // With `count` 0 no rows are added, which gives the empty-register case of pagination.
    for (int i = count; i >= 1; --i) {
        const QString name = QStringLiteral("Horse %1").arg(i, 2, 10, QLatin1Char('0'));
        sql += QStringLiteral(
                   "INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, awards) VALUES ('%1', 'Unknown', "
                   "'Unknown', 'R%2', 'Sire', '%3');"
                   "INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex) VALUES ('zzzzz%1', '%1', "
                   "'Unknown', 'R%2', 'Sire');")
                   .arg(name)
                   .arg(i)
                   .arg(awards);
    }
    runSql(folder.databasePath(), sql);
}

// Gathers the text of the Text and PageNumber items of one page, in the page's own item order.
// Other kinds are skipped. `page` must be a valid index, as it is not checked.
QStringList texts(const Document& doc, int page) {
    QStringList out;
    for (const PageItem& item : doc.pages[size_t(page)]) {
        if (item.kind == PageItem::Text || item.kind == PageItem::PageNumber)
            out << item.text;
    }
    return out;
}

// Only strings that are exactly "Horse " plus two digits are kept, so "zzzzzHorse 01", "Reg. R1"
// and the headers drop out.
QStringList horsesOn(const Document& doc, int page) {
    return texts(doc, page).filter(QRegularExpression(QStringLiteral("^Horse \\d\\d$")));
}

// Returns the first item of any kind whose text matches exactly, or nullptr. Callers dereference
// the result directly, so they only ask for text they expect on that page.
const PageItem* itemWithText(const Document& doc, int page, const QString& text) {
    for (const PageItem& item : doc.pages[size_t(page)]) {
        if (item.text == text)
            return &item;
    }
    return nullptr;
}

struct Rendered {
    Document doc;
    QStringList sections;
};

// Lays a template out with Layout directly rather than through ReportControl. The callback appends
// each section name as it is announced. The lambda captures `r` by reference, which holds because
// `r` outlives `layout.run()`.
Rendered layOut(const ProgramFolder& folder, const QString& name) {
    Template t = readTemplate(templateFile(name));
    const RecordRows rows = readRows(t, folder.databasePath());
    Rendered r;
    Layout layout(t, rows, [&r](const QString& section) { r.sections << section; });
    r.doc = layout.run();
    return r;
}

} // namespace

// QtTest runs each private slot as a test, and each `_data` slot supplies the rows for the slot of
// the same name.
class ReportLayerTest : public QObject {
    Q_OBJECT
private slots:
    void pagination_data();
    void pagination();
    void sectionsAnnouncedInOrder();
    void fieldPropertiesWhileRendering();
    void wrappedTextGrowsItsSection();
    void detailTallerThanAPage();
    void unreadableTemplates_data();
    void unreadableTemplates();
    void unreadableData();
    void queryCannotWrite();
    void missingTemporaryFolderNamed();
    void pagesLaidOutAgainAsFirstLaidOut_data();
    void pagesLaidOutAgainAsFirstLaidOut();
};

// The first page holds 2600 twips between the margins and the footer: the report header (200), the
// page header (400) and exactly four details of 500. Later pages have 200 to spare after four.
void ReportLayerTest::pagination_data() {
    QTest::addColumn<int>("horses");
    QTest::addColumn<QList<int>>("perPage");
    // An empty register still gives one page, because the headers and the page footer are laid out
    // anyway. With 5 horses, 200 + 400 + 4 × 500 fills the first page's 2600, so the fifth horse
    // goes to page 2.
    QTest::newRow("none") << 0 << QList<int>{0};
    QTest::newRow("page filled exactly") << 4 << QList<int>{4};
    QTest::newRow("one row more") << 5 << QList<int>{4, 1};
    QTest::newRow("two pages full") << 8 << QList<int>{4, 4};
    QTest::newRow("and one more") << 9 << QList<int>{4, 4, 1};
}

void ReportLayerTest::pagination() {
    QFETCH(int, horses);
    QFETCH(QList<int>, perPage);
    ProgramFolder folder;
    makeHorses(folder, horses);
    const Document doc = layOut(folder, QStringLiteral("paging.vsr")).doc;
    QCOMPARE(doc.pageCount(), perPage.size());
    // `next` runs across pages, so the names must continue in order. For 9 horses, page 2 starts
    // at Horse 05 and page 3 holds only Horse 09.
    int next = 1;
    for (int page = 0; page < doc.pageCount(); ++page) {
        QStringList expected;
        for (int i = 0; i < perPage[page]; ++i, ++next)
            expected << QStringLiteral("Horse %1").arg(next, 2, 10, QLatin1Char('0'));
        QCOMPARE(horsesOn(doc, page), expected);
        const QStringList all = texts(doc, page);
        // The page header's "Head" appears on every page, but the report header's "Title" appears
        // only on the first. The page number item keeps its pattern with placeholders, so it is
        // matched literally.
        QCOMPARE(all.count(QStringLiteral("Head")), 1);
        QCOMPARE(all.count(QStringLiteral("Title")), page == 0 ? 1 : 0);
        QCOMPARE(all.count(QStringLiteral("Page %1 of %2")), 1);
    }
    // Positions are checked only when a horse exists. Horse 01 stands at 500 + 200 + 400 = 1100,
    // the reg field at x = 4000, and the page number at 4000 − 500 − 400 + 100 = 3200.
    if (horses > 0) {
        // Rows stand 500 apart under the headers; the footer at the foot of the page.
        QCOMPARE(itemWithText(doc, 0, QStringLiteral("Horse 01"))->y, 500 + 200 + 400);
        QCOMPARE(itemWithText(doc, 0, QStringLiteral("Reg. R1"))->x, 300 + 3700);
        QCOMPARE(itemWithText(doc, 0, QStringLiteral("Page %1 of %2"))->y, 4000 - 500 - 400 + 100);
    }
}

void ReportLayerTest::sectionsAnnouncedInOrder() {
    ProgramFolder folder;
    makeHorses(folder, 5);
    // The fifth Detail is announced before the first PageFooter, so a section is announced before
    // the layout finds it no longer fits the page. No report footer is announced.
    const QStringList expected =
        QStringList{QStringLiteral("ReportHeader"), QStringLiteral("PageHeader")} +
        QStringList(5, QStringLiteral("Detail")) +
        QStringList{QStringLiteral("PageFooter"), QStringLiteral("PageHeader"), QStringLiteral("PageFooter")};
    QCOMPARE(layOut(folder, QStringLiteral("paging.vsr")).sections, expected);
}

// What the section's handler sets holds from that section on; names the template lacks are ignored.
void ReportLayerTest::fieldPropertiesWhileRendering() {
    ProgramFolder folder;
    makeHorses(folder, 6);
    // With 6 horses the pages hold 4 and 2 details. Changes made at the second Detail therefore
    // show in details 2 to 4 on page 0 (3 "Changed") and in details 5 and 6 on page 1 (2
    // "Changed"). Only detail 1 keeps "static".
    ReportControl control;
    control.setDataFile(folder.databasePath());
    control.setTemplateFile(templateFile(QStringLiteral("paging.vsr")));
    int details = 0;
    QList<int> pageCounts;
    connect(&control, &ReportControl::SectionFormat, [&](const QString& section) {
        // The first announcement, the report header, already sees a page count of 1.
        pageCounts << control.PageCount();
        // `&&` short-circuits, so `details` counts Detail sections only and the changes are made
        // exactly once, at the second.
        if (section == QLatin1String("Detail") && ++details == 2) {
            control.SetFieldProperty(QStringLiteral("lblStatic"), QStringLiteral("caption"),
                                     QStringLiteral("Changed"));
            control.SetFieldProperty(QStringLiteral("txtReg"), QStringLiteral("Width"), 900);
            control.SetFieldProperty(QStringLiteral("txtReg"), QStringLiteral("Height"), 333);
            control.SetFieldProperty(QStringLiteral("n7m32"), QStringLiteral("caption"), QStringLiteral("x"));
            control.SetFieldProperty(QStringLiteral("lblHead"), QStringLiteral("visible"), false);
        }
    });
    control.Render();
    QCOMPARE(control.PageCount(), 2);
    QCOMPARE(pageCounts.first(), 1);
    QCOMPARE(pageCounts.last(), 2); // the second page's footer: counted while rendering
    const Document& doc = control.document();
    QCOMPARE(texts(doc, 0).count(QStringLiteral("static")), 1);
    QCOMPARE(texts(doc, 0).count(QStringLiteral("Changed")), 3);
    QCOMPARE(texts(doc, 1).count(QStringLiteral("Changed")), 2);
    QCOMPARE(texts(doc, 0).count(QStringLiteral("Head")), 1);
    QCOMPARE(texts(doc, 1).count(QStringLiteral("Head")), 0);
    const PageItem* first = itemWithText(doc, 0, QStringLiteral("Reg. R1"));
    const PageItem* second = itemWithText(doc, 0, QStringLiteral("Reg. R2"));
    // The first detail keeps the template's 1500 × 200. The second, the very section being
    // formatted when the properties were set, already takes 900 × 333.
    QCOMPARE(QList<int>({first->w, first->h}), QList<int>({1500, 200}));
    QCOMPARE(QList<int>({second->w, second->h}), QList<int>({900, 333}));

    // A new load of the template starts from the file again.
    control.setTemplateFile(templateFile(QStringLiteral("paging.vsr")));
    disconnect(&control, &ReportControl::SectionFormat, nullptr, nullptr);
    control.Render();
    QCOMPARE(texts(control.document(), 1).count(QStringLiteral("Head")), 1);
    QCOMPARE(texts(control.document(), 0).count(QStringLiteral("Changed")), 0);
}

void ReportLayerTest::wrappedTextGrowsItsSection() {
    ProgramFolder folder;
    // The leading text closes the literal that makeHorses opens, and the closing quote comes from
    // makeHorses. The stored awards therefore hold CR LF breaks, with an empty line between
    // "Supreme" and "Hunter Hack Champion".
    const QString awards =
        QStringLiteral("Champion Mare of the Northern Counties Show 2004 and 2005' || char(13) || "
                       "char(10) || 'Supreme' || char(13) || char(10) || char(13) || char(10) || "
                       "'Hunter Hack Champion");
    makeHorses(folder, 2, awards);
    const Document doc = layOut(folder, QStringLiteral("wrap.vsr")).doc;
    QCOMPARE(doc.pageCount(), 1);
    QStringList lines;
    int lastY = -1;
    int height = 0;
    // Each laid-out line is measured with the font layoutFont gives for this spec and must advance
    // at most 2500.
    const QFontMetricsF fm(layoutFont(FontSpec{QStringLiteral("DejaVu Sans"), 8, false, false}));
    // Items at x = 1900 are scanned in page order. Consecutive lines of one field lie at most one
    // line height apart, so a larger jump in y means the next horse's field has begun.
    for (const PageItem& item : doc.pages[0]) {
        if (item.x != 300 + 1600)
            continue;
        if (lastY >= 0 && item.y > lastY + item.h)
            break; // the second horse's awards
        QVERIFY2(fm.horizontalAdvance(item.text) <= 2500, qPrintable(item.text));
        lines << item.text;
        lastY = item.y;
        height = item.h;
    }
    // The last three lines show a CR LF pair gives a single break and an empty line keeps its own
    // item. The rest must rejoin with spaces into the first paragraph, so wrapping breaks only at
    // spaces and drops them. At least 6 lines means that paragraph wrapped into three or more.
    QVERIFY2(lines.size() >= 6, qPrintable(lines.join(QLatin1Char('|'))));
    QCOMPARE(lines.mid(lines.size() - 3),
             (QStringList{QStringLiteral("Supreme"), QString(), QStringLiteral("Hunter Hack Champion")}));
    QCOMPARE(lines.mid(0, lines.size() - 3).join(QLatin1Char(' ')),
             QStringLiteral("Champion Mare of the Northern Counties Show 2004 and 2005"));
    // The second row begins below the first one's last line, its section grown by the lines past the
    // field's own height.
    const int grown = 300 + int(lines.size()) * height - 200;
    QCOMPARE(itemWithText(doc, 0, QStringLiteral("Horse 02"))->y, 500 + grown + 50);
}

// Sixty lines of awards on pages with room for fewer: the lines go on over the next pages, each once,
// in order.
void ReportLayerTest::detailTallerThanAPage() {
    ProgramFolder folder;
    QStringList parts;
    // Only LF separates these lines. The outer "' || " and " || '" turn the makeHorses literal
    // into empty strings around the concatenation.
    for (int i = 1; i <= 60; ++i)
        parts << QStringLiteral("'Award %1'").arg(i);
    makeHorses(folder, 1,
               QStringLiteral("' || ") + parts.join(QStringLiteral(" || char(10) || ")) +
                   QStringLiteral(" || '"));
    const Document doc = layOut(folder, QStringLiteral("wrap.vsr")).doc;
    QVERIFY(doc.pageCount() >= 4);
    QStringList awards;
    for (int page = 0; page < doc.pageCount(); ++page) {
        for (const PageItem& item : doc.pages[size_t(page)]) {
            // Every item on every page, not only the awards, must lie between y = 500 and 3500.
            // Gathering the awards in page order then shows that no line is lost or repeated at a
            // page break.
            QVERIFY(item.y >= 500 && item.y + item.h <= 4000 - 500);
            if (item.text.startsWith(QLatin1String("Award")))
                awards << item.text;
        }
    }
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected << QStringLiteral("Award %1").arg(i);
    QCOMPARE(awards, expected);
}

void ReportLayerTest::unreadableTemplates_data() {
    QTest::addColumn<QByteArray>("content"); // "" for no file at all
    QTest::addColumn<QString>("reason");
    // Reasons are matched as prefixes, so the messages may go on after them.
    QTest::newRow("missing") << QByteArray() << QStringLiteral("the file does not exist.");
    QTest::newRow("not JSON") << QByteArray("Report 1\r\n") << QStringLiteral("it is not a report template");
    QTest::newRow("no detail") << QByteArray(R"({"page": {"width": 100, "height": 100}, "sections": [
        {"name": "Head", "kind": "pageHeader", "height": 10}]})")
                               << QStringLiteral("it has no section of the kind \"detail\".");
    QTest::newRow("unknown font") << QByteArray(R"({"page": {"width": 100, "height": 100}, "sections": [
        {"name": "Detail", "kind": "detail", "height": 10, "fields": [{"name": "a", "kind": "label",
        "left": 0, "top": 0, "width": 10, "height": 10, "font": "big"}]}]})")
                                  << QStringLiteral(
                                         "the field \"a\" uses the font \"big\", which the template lacks.");
    QTest::newRow("no page size") << QByteArray(R"({"sections": []})")
                                  << QStringLiteral("The page needs a size \"width\" in twips.");
}

void ReportLayerTest::unreadableTemplates() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("Broken.vsr"));
    // The QFile closes at the end of this block, so the content is on disk before readTemplate
    // reads it. With empty content no file is made at all.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    try {
        // readTemplate must throw a ReportError naming the template's own path; QFAIL is reached
        // only if it returns.
        readTemplate(path);
        QFAIL("read");
    } catch (const ReportError& e) {
        QCOMPARE(e.file(), path);
        QVERIFY2(e.reason().startsWith(reason), qPrintable(e.reason()));
    }
    // The control raises it at Render.
    ReportControl control;
    control.setTemplateFile(path);
    QVERIFY_THROWS_EXCEPTION(ReportError, control.Render());
}

void ReportLayerTest::unreadableData() {
    ProgramFolder folder;
    ReportControl control;
    control.setDataFile(folder.databasePath()); // no such file
    control.setTemplateFile(templateFile(QStringLiteral("paging.vsr")));
    try {
        control.Render();
        QFAIL("rendered");
    } catch (const ReportError& e) {
        // The error names the data file, not the template. After the failure the control holds no
        // pages.
        QCOMPARE(e.file(), folder.databasePath());
        QVERIFY2(e.reason().contains(QStringLiteral("Could not find file")), qPrintable(e.reason()));
    }
    QCOMPARE(control.PageCount(), 0);
}

// A template's query that would delete the horses is refused, and the register keeps them.
void ReportLayerTest::queryCannotWrite() {
    ProgramFolder folder;
    makeHorses(folder, 3);
    QFile in(templateFile(QStringLiteral("paging.vsr")));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    // The test depends on paging.vsr holding this query byte for byte. The query also shows how
    // companion records are kept out (namekey below 'zzzzz') and how rows are ordered.
    text.replace(
        "SELECT prodogy, reg FROM Pedigree WHERE namekey(prodogy) < 'zzzzz' ORDER BY namekey(prodogy)",
        "DELETE FROM Pedigree RETURNING prodogy, reg");
    const QString writing = folder.file(QStringLiteral("Writing.vsr"));
    QFile out(writing);
    // The whole text must be written, and the file is closed before the control reads it.
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(text) == text.size());
    out.close();
    ReportControl control;
    control.setDataFile(folder.databasePath());
    control.setTemplateFile(writing);
    try {
        control.Render();
        QFAIL("rendered");
    } catch (const ReportError& e) {
        QCOMPARE(e.file(), folder.databasePath());
        QCOMPARE(e.reason(),
                 QStringLiteral("the report's query would change the register; a report only reads."));
    }
    // 6 rows are 3 horses plus their 3 companions, so nothing was deleted.
    QCOMPARE(querySql(folder.databasePath(), QStringLiteral("SELECT count(*) FROM Pedigree")),
             QStringList{QStringLiteral("6")});
}

// Where the cache folder cannot take the rows, they go to the temporary folder as TMPDIR names it; one
// that does not exist is named in the message, not taken for the root folder.
void ReportLayerTest::missingTemporaryFolderNamed() {
    ProgramFolder folder;
    makeHorses(folder, 3);
    QTemporaryDir places;
    const QString cacheHome = places.filePath(QStringLiteral("cache"));
    // A plain file at the cache path keeps the cache folder from being made there. `missing` lies
    // under a "gone" folder that is never created.
    QFile inTheWay(cacheHome);
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    const QString missing = places.filePath(QStringLiteral("gone/tmp"));
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME"), oldTemp = qgetenv("TMPDIR");
    qputenv("XDG_CACHE_HOME", cacheHome.toUtf8());
    qputenv("TMPDIR", missing.toUtf8());
    QString named, reason;
    try {
        const RowSpool rows(readTemplate(templateFile(QStringLiteral("paging.vsr"))), folder.databasePath());
        // A spool that succeeds sets `named` to a text that cannot equal `missing`, so the
        // comparison fails and shows the folder used.
        named = QStringLiteral("kept in \"%1\"").arg(rows.folder());
    } catch (const SpoolError& e) {
        named = e.file();
        reason = e.reason();
    }
    // The environment is restored before any comparison, so a failed check cannot leave it changed
    // for later tests. A null value from qgetenv means the variable was unset, so it is unset
    // again rather than set empty.
    for (const auto& [name, value] : {std::pair{"XDG_CACHE_HOME", oldCache}, std::pair{"TMPDIR", oldTemp}}) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QCOMPARE(named, missing);
    QCOMPARE(reason, QStringLiteral("No such file or directory."));
}

// The control keeps only where each page begins and lays a page out again when it is asked for: in
// any order, the pages are those of a layout that keeps them all, item for item.
void ReportLayerTest::pagesLaidOutAgainAsFirstLaidOut_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("rows");
    QTest::newRow("paging") << QStringLiteral("paging.vsr") << QString();
    QTest::newRow("wrapped awards")
        << QStringLiteral("wrap.vsr")
        << QStringLiteral(
               "('SILVER EMIR OF WINDHAVEN DOWNS', 'Champion Mare of the Northern Counties Show 2004 "
               "and 2005' || char(10) || 'Supreme'), ('%1', 'Étoile Filante')")
               .arg(QString(30, QLatin1Char('W')));
    QStringList awards;
    for (int i = 1; i <= 40; ++i)
        awards << QStringLiteral("'Award %1'").arg(i);
    // `+` binds tighter than `<<`, so the whole concatenation is one value. It gives one horse
    // with 40 award lines and one with 9.
    QTest::newRow("a detail taller than a page")
        << QStringLiteral("wrap.vsr")
        << QStringLiteral("('Horse 02a', ") + awards.join(QStringLiteral(" || char(10) || ")) +
               QStringLiteral("), ('Horse 02b', ") +
               awards.mid(0, 9).join(QStringLiteral(" || char(10) || ")) + QStringLiteral(")");
}

void ReportLayerTest::pagesLaidOutAgainAsFirstLaidOut() {
    QFETCH(QString, templateName);
    QFETCH(QString, rows);
    ProgramFolder folder;
    makeHorses(folder, 25);
    if (!rows.isEmpty())
        runSql(folder.databasePath(),
               QStringLiteral("INSERT INTO Pedigree (prodogy, awards) VALUES ") + rows + QStringLiteral(";"));
    // Flattens each item to one string of kind, position, size, font, alignment and text, so a
    // mismatch shows the very item that differs.
    auto describe = [](const std::vector<PageItem>& items) {
        QStringList out;
        for (const PageItem& i : items)
            out << QStringLiteral("%1 %2,%3 %4x%5 f%6 a%7 %8")
                       .arg(int(i.kind))
                       .arg(i.x)
                       .arg(i.y)
                       .arg(i.w)
                       .arg(i.h)
                       .arg(i.font)
                       .arg(i.align)
                       .arg(i.text);
        return out;
    };
    // The reference layout keeps every page, and 25 horses plus the extra rows must fill at least
    // 3.
    const Document all = layOut(folder, templateName).doc;
    QVERIFY(all.pageCount() >= 3);
    ReportControl control;
    control.setDataFile(folder.databasePath());
    control.setTemplateFile(templateFile(templateName));
    control.Render();
    const Document& paged = control.document();
    QCOMPARE(paged.pageCount(), all.pageCount());
    // Pages are compared last to first and then first to last, so pages laid out again both out of
    // order and in order must match the reference.
    for (int page = paged.pageCount() - 1; page >= 0; --page)
        QCOMPARE(describe(paged.pages[size_t(page)]), describe(all.pages[size_t(page)]));
    for (int page = 0; page < paged.pageCount(); ++page)
        QCOMPARE(describe(paged.pages[size_t(page)]), describe(all.pages[size_t(page)]));
}

// QTEST_MAIN supplies main(), and the moc include is needed because a Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(ReportLayerTest)
#include "tst_reportlayer.moc"
