// The pedigree report: where every field takes its text, what an option off hides, the picture's copy
// and fit, the four templates' pages (whole names, nothing overlapping, inside A4 and Letter), and a
// seven-generation pedigree read back from its PDF. Also the pictures for review.

#include "PipeGuard.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "reports/Form1aa.h"
#include "reports/PedigreeFields.h"
#include "reports/PreviewHook.h"
#include "reports/ReportControl.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// A single call made through a field setter: field name, property name and value.
struct Call {
    QString field;
    QString property;
    QVariant value;
};

// A setter that records every call.
struct Recorder {
    // Calls in the order they were made, duplicates kept.
    QList<Call> calls;
    // The lambda captures this, so the Recorder must outlive every setter it hands out.
    reports::FieldSetter setter() {
        return [this](const QString& f, const QString& p, const QVariant& v) { calls.append({f, p, v}); };
    }
    // The first caption set for the field wins. "<not set>" tells a field that never got a caption
    // apart from one set to an empty string.
    QString caption(const QString& field) const {
        for (const Call& c : calls) {
            if (c.field == field && c.property == QLatin1String("caption"))
                return c.value.toString();
        }
        return QStringLiteral("<not set>");
    }
    // The field of every recorded call, in order, so both order and count can be checked.
    QStringList fields() const {
        QStringList out;
        for (const Call& c : calls)
            out << c.field;
        return out;
    }
};

// Every cell of the chart holds its own name: "txt(5)", "Text4(0)", "Text3(14)", "lblInfo(2)".
reports::PedigreeSource labelledSource() {
    // Labels every cell with its own list name and index, so a caption shows exactly which source
    // entry it came from.
    reports::PedigreeSource s;
    s.txtPed = QStringLiteral("txtPed");
    s.lblhypo = QStringLiteral("Hypothetical Horse");
    // A generic lambda, so it serves every list type the source holds; entry i of list "txt"
    // becomes "txt(i)".
    auto fill = [](auto& list, const char* name) {
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    };
    fill(s.txt, "txt");
    fill(s.Text2, "Text2");
    fill(s.Text3, "Text3");
    fill(s.Text4, "Text4");
    fill(s.Text5, "Text5");
    fill(s.lblInfo, "lblInfo");
    s.Text1_2 = QStringLiteral("Text1(2)");
    return s;
}

// Cells of a full pedigree of 30-character names, numbered in reading order, with long texts elsewhere.
const QString kLongName = QStringLiteral("Wyndhaven Mountain Warrior %1");

// The number is padded to three digits, so every name is exactly 30 characters: 7 gives "Wyndhaven
// Mountain Warrior 007".
QString numberedName(int n) {
    return kLongName.arg(n, 3, 10, QLatin1Char('0'));
}

// `nameAt` gives the name of the n-th cell in reading order: the main horse, then generation by
// generation from the top down.
reports::PedigreeSource longSource(const std::function<QString(int)>& nameAt = numberedName) {
    // The counter advances once per cell, in the order txtPed, txt, Text4, Text5, so the numbers
    // follow reading order from 000.
    reports::PedigreeSource s;
    int n = 0;
    auto name = [&n, &nameAt] { return nameAt(n++); };
    s.txtPed = name();
    for (QString& t : s.txt)
        t = name();
    for (QString& t : s.Text4)
        t = name();
    for (QString& t : s.Text5)
        t = name();
    const QString awards = QStringLiteral("National Champion Mare, Reserve Champion Halter, Top Ten "
                                          "Performance, Legion of Merit, Supreme Champion of the Breed, "
                                          "Champion of Champions in three countries over five seasons");
    // Every achievement cell gets the same text, long enough to need several lines.
    for (QString& t : s.Text2)
        t = awards;
    // Registration numbers of 20 characters, the longest case the layout must hold.
    for (QString& t : s.Text3)
        t = QStringLiteral("AHA-1234567890123456");
    s.Text1_2 = QStringLiteral("AHA-1234567890123456");
    for (QString& t : s.lblInfo)
        t = QStringLiteral("Windhaven Stables and Breeding Farm of the Northern Hills");
    return s;
}

// Registry-style names of 30 (and 29) characters, in capitals, wide letters, with accents and in
// full-width letters.
const QStringList kHardNames{QStringLiteral("SILVER EMIR OF WINDHAVEN DOWNS"),
                             QStringLiteral("MAGNUM PSYCHE OF WHITE MEADOW"),
                             QString(30, QLatin1Char('W')),
                             QStringLiteral("ÉTOILE FILANTE DU BOIS D'ÖRLÉS"),
                             QStringLiteral("Étoile Filante du Bois d'Örlé"),
                             QStringLiteral("ＳＩＬＶＥＲ ＥＭＩＲ ＯＦ ＷＩＮＤＨＡＶＥＮ ＤＯＷＮＳ"),
                             QString(30, QChar(0xFF37))}; // full-width letters

// The lines a field of the template shows on the first page, top down.
QStringList fieldLines(const reports::Document& doc, const reports::Template& t, const QString& name) {
    // Matches text items on the first page whose x and width equal the field's and whose height
    // lies within the field's height.
    QStringList lines;
    const auto where = t.index.value(name, {-1, -1});
    // A name the template's index lacks yields the default (-1, -1) and so no lines.
    if (where.first < 0)
        return lines;
    const reports::Field& f = t.sections[size_t(where.first)].fields[size_t(where.second)];
    // Field positions are relative to the margins, while page items are absolute, hence the
    // offset.
    const QRect place(f.left + t.marginLeft, f.top + t.marginTop, f.width, f.height);
    for (const reports::PageItem& item : doc.pages[0]) {
        if (item.kind == reports::PageItem::Text && item.x == place.x() && item.w == place.width() &&
            item.y >= place.top() && item.y + item.h <= place.top() + place.height())
            lines << item.text;
    }
    return lines;
}

// Drops spaces and line breaks, so a name compares equal however it was wrapped onto lines.
QString withoutBlanks(QString text) {
    return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

const QStringList kTemplates{QStringLiteral("FiveGen.vsr"), QStringLiteral("FiveGenP.vsr"),
                             QStringLiteral("SixGen.vsr"), QStringLiteral("SevenGen.vsr")};

// The templates and blank.bmp are copied from the built program folder into the test's folder,
// where the report looks for them.
void copyRunTimeFiles(const ProgramFolder& folder) {
    for (const QString& name : kTemplates + QStringList{QStringLiteral("blank.bmp")})
        QVERIFY(QFile::copy(QStringLiteral(PROGRAM_FOLDER "/") + name, folder.file(name)));
}

// The main window in the large layout on a copy of the shipped register, showing its first horse.
std::unique_ptr<MainWindow> shippedChart(const ProgramFolder& folder) {
    // The globals are set before the window is built, because it is built and loaded with these
    // values in force.
    folder.useShippedDatabase();
    copyRunTimeFiles(folder);
    gActivated = QStringLiteral("Yes");
    gLayout = QStringLiteral("L");
    auto w = std::make_unique<MainWindow>(true);
    w->Form_Load();
    return w;
}

// The print settings for a template of the list above, every option on.
void printSettings(const QString& templateName) {
    // Clearing the template name leaves the report to choose one from these settings. Portrait is
    // set only for FiveGenP.vsr, and the generation count follows the name's prefix: "Six" gives
    // 6, "Seven" 7, anything else 5.
    gReportTemplate.clear();
    gPrintQuality = gPrintColor = gPrintAwards = gPrintRegNumbers = gPrintGeneral = gPrintPicture =
        QStringLiteral("Y");
    gPrintCopies = QStringLiteral("1");
    gPrintPortrait = templateName == QLatin1String("FiveGenP.vsr") ? QStringLiteral("P") : QString();
    gPrintGenerations = templateName.startsWith(QLatin1String("Six"))     ? QStringLiteral("6")
                        : templateName.startsWith(QLatin1String("Seven")) ? QStringLiteral("7")
                                                                          : QStringLiteral("5");
}

// Gathers items of one kind from all pages, in page order.
QList<reports::PageItem> itemsOf(const reports::Document& doc, reports::PageItem::Kind kind) {
    QList<reports::PageItem> out;
    for (const auto& page : doc.pages) {
        for (const reports::PageItem& item : page) {
            if (item.kind == kind)
                out << item;
        }
    }
    return out;
}

// "-layout" keeps the page's arrangement and "-" sends the text to standard output. A failure or a
// run longer than 60 seconds aborts the whole test run via qFatal.
QString pdfText(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(pdf));
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Only the size matters; the single colour just makes a valid image.
QImage pictureOfPixels(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(139, 90, 43));
    return image;
}

// The ancestors of a full seven-generation pedigree: "Horse g-jjj", generation g and position j, with
// their registration numbers "Reg g-jjj".
QString fullPedigreeSql() {
    // Generation g holds 2^(g-1) horses, 127 in all. Horse g-j has parents at positions 2j and
    // 2j+1 of generation g+1, so 3-002 has sire 4-004 and dam 4-005. Generation 7's parents are
    // "Unknown", and even positions are given sex "Sire".
    QStringList sql;
    for (int g = 1; g <= 7; ++g) {
        for (int j = 0; j < (1 << (g - 1)); ++j) {
            auto horse = [](int gen, int pos) {
                return QStringLiteral("Horse %1-%2").arg(gen).arg(pos, 3, 10, QLatin1Char('0'));
            };
            const QString sire = g < 7 ? horse(g + 1, 2 * j) : QStringLiteral("Unknown");
            const QString dam = g < 7 ? horse(g + 1, 2 * j + 1) : QStringLiteral("Unknown");
            // The three-string arg fills %1 to %3; each later arg fills the lowest remaining
            // placeholder at every place it occurs, so %4 and %5 become generation and padded
            // position in every column.
            sql << QStringLiteral("INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, awards, Owner, breed, "
                                  "Color, markings, birthdate, Height, nickname) VALUES ('%1', '%2', '%3', "
                                  "'Reg %4-%5', '%6', 'Award %4-%5', 'Owner %4-%5', 'Breed %4-%5', "
                                  "'Color %4-%5', 'Markings %4-%5', 'Born %4-%5', 'Height %4-%5', "
                                  "'Nick %4-%5');")
                       .arg(horse(g, j), sire, dam)
                       .arg(g)
                       .arg(j, 3, 10, QLatin1Char('0'))
                       .arg(j % 2 == 0 ? QStringLiteral("Sire") : QStringLiteral("Dam"));
        }
    }
    return sql.join(QLatin1Char('\n'));
}

} // namespace

class PedigreeReportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nameRule_data();
    void nameRule();
    void everyNameFieldInOrder();
    void optionsOffHide_data();
    void optionsOffHide();
    void optionsOnFill();
    void pictureFit_data();
    void pictureFit();
    void hypotheticalMating();
    void clippedText();
    void fittedText_data();
    void fittedText();
    void picturePlaced_data();
    void picturePlaced();
    void pictureMissing();
    void pictureNotARegularFile_data();
    void pictureNotARegularFile();
    void templatesFit_data();
    void templatesFit();
    void achievementsWhole_data();
    void achievementsWhole();
    void sevenGenerationsReadBack();
    void pictures();

private:
    // A fresh home folder, put in HOME before each test, so anything written under the home stays
    // out of the user's.
    QTemporaryDir home_;
};

// Runs before every test; PDF-only output keeps printing away from real printers.
void PedigreeReportTest::init() {
    qputenv("HOME", home_.path().toUtf8());
    reports::ReportControl::setPdfOnlyForTesting(true);
}

// An empty reader sends later tests back to reading the chart itself.
void PedigreeReportTest::cleanup() {
    reports::setPedigreeReader({});
}

// Position counts from 0 within the generation. The field is n, the generation, s or m for even or
// odd position, then the pair number, so 3 / 3 is n3m2. Generations 2 to 5 share txt at index
// 2^(g-1) - 2 + position (5 / 11 gives 16 - 2 + 11 = 25); 6 and 7 use Text4 and Text5 by position.
void PedigreeReportTest::nameRule_data() {
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("source");
    QTest::newRow("n2s") << 2 << 0 << QStringLiteral("n2s") << QStringLiteral("txt(0)");
    QTest::newRow("n2m") << 2 << 1 << QStringLiteral("n2m") << QStringLiteral("txt(1)");
    QTest::newRow("n3m2") << 3 << 3 << QStringLiteral("n3m2") << QStringLiteral("txt(5)");
    QTest::newRow("n4s4") << 4 << 6 << QStringLiteral("n4s4") << QStringLiteral("txt(12)");
    QTest::newRow("n5m6") << 5 << 11 << QStringLiteral("n5m6") << QStringLiteral("txt(25)");
    QTest::newRow("n5m8") << 5 << 15 << QStringLiteral("n5m8") << QStringLiteral("txt(29)");
    QTest::newRow("n6s1") << 6 << 0 << QStringLiteral("n6s1") << QStringLiteral("Text4(0)");
    QTest::newRow("n6m16") << 6 << 31 << QStringLiteral("n6m16") << QStringLiteral("Text4(31)");
    QTest::newRow("n7m14") << 7 << 27 << QStringLiteral("n7m14") << QStringLiteral("Text5(27)");
    QTest::newRow("n7m32") << 7 << 63 << QStringLiteral("n7m32") << QStringLiteral("Text5(63)");
}

// The same row checks both the naming rule and that pedNames sets that field from that source
// entry.
void PedigreeReportTest::nameRule() {
    QFETCH(int, generation);
    QFETCH(int, position);
    QFETCH(QString, field);
    QFETCH(QString, source);
    QCOMPARE(reports::nameField(generation, position), field);
    Recorder r;
    reports::pedNames(r.setter(), labelledSource());
    QCOMPARE(r.caption(field), source);
}

// 128 captions: lblName and n1 from the main box (or the hypothetical label), then generation by
// generation from the top down; empty and "Unknown" texts copied as they are.
void PedigreeReportTest::everyNameFieldInOrder() {
    // 128 is lblName and n1 plus 2 + 4 + 8 + 16 + 32 + 64 ancestors. Index 15 ends generation 4
    // and index 63 ends generation 6. txt[3] is n3m1 and Text5[10] is n7s6, checking that
    // "Unknown" and empty texts pass through unchanged.
    reports::PedigreeSource s = labelledSource();
    s.txt[3] = QStringLiteral("Unknown");
    s.Text5[10] = QString();
    Recorder r;
    reports::pedNames(r.setter(), s);
    const QStringList fields = r.fields();
    QCOMPARE(fields.size(), 128);
    QCOMPARE(fields.mid(0, 8), (QStringList{"lblName", "n1", "n2s", "n2m", "n3s1", "n3m1", "n3s2", "n3m2"}));
    QCOMPARE(fields.mid(15, 2), (QStringList{"n4m4", "n5s1"}));
    QCOMPARE(fields.mid(63, 3), (QStringList{"n6m16", "n7s1", "n7m1"}));
    QCOMPARE(fields.last(), QStringLiteral("n7m32"));
    // 128 distinct names: no field is set twice.
    QCOMPARE(QSet<QString>(fields.begin(), fields.end()).size(), 128);
    QCOMPARE(r.caption("lblName"), QStringLiteral("txtPed"));
    QCOMPARE(r.caption("n3m1"), QStringLiteral("Unknown"));
    QCOMPARE(r.caption("n7s6"), QString());

    // An empty main name switches both lblName and n1 to the hypothetical label.
    s.txtPed.clear();
    Recorder hypo;
    reports::pedNames(hypo.setter(), s);
    QCOMPARE(hypo.caption("lblName"), QStringLiteral("Hypothetical Horse"));
    QCOMPARE(hypo.caption("n1"), QStringLiteral("Hypothetical Horse"));
}

// Registration and achievement fields cover generations 1 to 4, 1 + 2 + 4 + 8 = 15 each. General
// information is 8 labels followed by their 8 value fields.
void PedigreeReportTest::optionsOffHide_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("registration") << QStringLiteral("r")
                                  << QStringList{"r1",   "r2s",  "r2m",  "r3s1", "r3m1",
                                                 "r3s2", "r3m2", "r4s1", "r4m1", "r4s2",
                                                 "r4m2", "r4s3", "r4m3", "r4s4", "r4m4"};
    QTest::newRow("achievements") << QStringLiteral("a")
                                  << QStringList{"a1",   "a2s",  "a2m",  "a3s1", "a3m1",
                                                 "a3s2", "a3m2", "a4s1", "a4m1", "a4s2",
                                                 "a4m2", "a4s3", "a4m3", "a4s4", "a4m4"};
    QTest::newRow("general") << QStringLiteral("g")
                             << QStringList{"lblOwner",     "lblBreed", "lblColor",  "lblMarkings",
                                            "lblBirthDate", "lblSex",   "lblHeight", "lblNickName",
                                            "Owner",        "Breed",    "Color",     "Markings",
                                            "Birth",        "Sex",      "Height",    "Nick"};
}

// An option off sets "visible" to false on its fields, in order, and nothing else.
void PedigreeReportTest::optionsOffHide() {
    QFETCH(QString, family);
    QFETCH(QStringList, hidden);
    Recorder r;
    const reports::PedigreeSource s = labelledSource();
    if (family == QLatin1String("r"))
        reports::regInfo(r.setter(), s, false);
    else if (family == QLatin1String("a"))
        reports::achieveInfo(r.setter(), s, false);
    else
        reports::generalInfo(r.setter(), s, false);
    QCOMPARE(r.fields(), hidden);
    // A hidden family sets only "visible", only to false.
    for (const Call& c : r.calls) {
        QCOMPARE(c.property, QStringLiteral("visible"));
        QCOMPARE(c.value, QVariant(false));
    }
}

// 38 calls: 15 registration, 15 achievement and the 8 general label captions; the value fields get
// no caption and keep the template's own. Registration and achievement cells use their
// reading-order index (r2s is 1, r3m2 is 6, r4m4 is 14), except that r1 takes Text1_2.
void PedigreeReportTest::optionsOnFill() {
    const reports::PedigreeSource s = labelledSource();
    Recorder r;
    reports::regInfo(r.setter(), s, true);
    reports::achieveInfo(r.setter(), s, true);
    reports::generalInfo(r.setter(), s, true);
    QCOMPARE(r.calls.size(), 38);
    QCOMPARE(r.caption("r1"), QStringLiteral("Text1(2)"));
    QCOMPARE(r.caption("r2s"), QStringLiteral("Text3(1)"));
    QCOMPARE(r.caption("r3m2"), QStringLiteral("Text3(6)"));
    QCOMPARE(r.caption("r4m4"), QStringLiteral("Text3(14)"));
    QCOMPARE(r.caption("a1"), QStringLiteral("Text2(0)"));
    QCOMPARE(r.caption("a2m"), QStringLiteral("Text2(2)"));
    QCOMPARE(r.caption("a4s1"), QStringLiteral("Text2(7)"));
    QCOMPARE(r.caption("lblOwner"), QStringLiteral("lblInfo(0)"));
    QCOMPARE(r.caption("lblBirthDate"), QStringLiteral("lblInfo(4)"));
    QCOMPARE(r.caption("lblNickName"), QStringLiteral("lblInfo(7)"));
    QCOMPARE(r.caption("Owner"), QStringLiteral("<not set>")); // the template's own caption
}

// Boxes are 4260 x 3180 for five generations and 3300 x 2640 otherwise. A picture is scaled by one
// factor to fit the box and is never enlarged. 4000 x 3500 at full width would be 3727.5 tall, too
// tall, so height sets the scale: 4000 * 3180 / 3500 = 3634.29 wide. 1500 x 1000 stays as it is.
void PedigreeReportTest::pictureFit_data() {
    QTest::addColumn<int>("generations");
    QTest::addColumn<QSizeF>("natural");
    QTest::addColumn<QSizeF>("fitted");
    QTest::newRow("5: wide") << 5 << QSizeF(6000, 3000) << QSizeF(4260, 2130);
    QTest::newRow("5: wide, too tall") << 5 << QSizeF(4000, 3500) << QSizeF(3634.2857, 3180);
    QTest::newRow("5: tall") << 5 << QSizeF(2000, 4000) << QSizeF(1590, 3180);
    QTest::newRow("5: square") << 5 << QSizeF(5000, 5000) << QSizeF(3180, 3180);
    QTest::newRow("5: small") << 5 << QSizeF(1500, 1000) << QSizeF(1500, 1000);
    QTest::newRow("5: wider than the box, height fits at full width")
        << 5 << QSizeF(8520, 4000) << QSizeF(4260, 2000);
    QTest::newRow("6: wide") << 6 << QSizeF(6000, 3000) << QSizeF(3300, 1650);
    QTest::newRow("6: tall") << 6 << QSizeF(1000, 5280) << QSizeF(500, 2640);
    QTest::newRow("6: fits") << 6 << QSizeF(3300, 2640) << QSizeF(3300, 2640);
}

void PedigreeReportTest::pictureFit() {
    QFETCH(int, generations);
    QFETCH(QSizeF, natural);
    QFETCH(QSizeF, fitted);
    const QSizeF box = generations == 5 ? QSizeF(4260, 3180) : QSizeF(3300, 2640);
    const QSizeF got = reports::fitPicture(float(natural.width()), float(natural.height()),
                                           float(box.width()), float(box.height()));
    // Float arithmetic, so sizes are compared within 0.01 and the actual size goes in the failure
    // text.
    QVERIFY2(std::abs(got.width() - fitted.width()) < 0.01 && std::abs(got.height() - fitted.height()) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
}

// A mating on the real chart: the label's text as the horse's name, the picked parents' pedigree, and no
// picture placed, whatever the picture option: HorsePic keeps the template's blank and size.
void PedigreeReportTest::hypotheticalMating() {
    ProgramFolder folder;
    ScriptedServices scripted;
    const std::unique_ptr<MainWindow> chart = shippedChart(folder);
    MainWindow& w = *chart;
    // Switches the chart to a mating; each parent is then picked the way a user picks one.
    w.mnuHypo_Click();
    for (auto [list, name] : {std::pair{w.dbcboSire, QStringLiteral("Aldoran Star")},
                              std::pair{w.dbcboDam, QStringLiteral("Tamsin Rose")}}) {
        // Rows are loaded first, so findText can find the name in the list.
        list->dataSource()->ensureLoaded();
        emit list->activated(list->findText(name));
    }
    QCOMPARE(w.txt[2]->text(), QStringLiteral("Northwind"));
    printSettings(QStringLiteral("FiveGen.vsr"));
    Form1aa f;
    f.Form_Load();
    QVERIFY(!f.loadFailed());
    QStringList texts;
    for (const reports::PageItem& item : itemsOf(f.vsReport1->document(), reports::PageItem::Text))
        texts << item.text;
    // The label text appears twice, as lblName and as n1.
    QCOMPARE(texts.count(QStringLiteral("Hypothetical Horse")), 2);
    QVERIFY(texts.contains(QStringLiteral("Aldoran Star")) && texts.contains(QStringLiteral("Tamsin Rose")));
    QVERIFY(texts.contains(QStringLiteral("Northwind")));
    QCOMPARE(f.horsePicFile(), QString());
    const auto images = itemsOf(f.vsReport1->document(), reports::PageItem::Image);
    QCOMPARE(images.size(), 1);
    QCOMPARE(QFileInfo(images[0].text).fileName(), QStringLiteral("blank.bmp"));
    // The blank stays at the template's full box size instead of being fitted.
    QCOMPARE(QSize(images[0].w, images[0].h), QSize(4260, 3180));
    // Any message box shown during the load would fail the test.
    QVERIFY(scripted.messages.isEmpty());
}

// A text longer than its field: cut at the field's last line with an ellipsis, never growing the section;
// one that fits stands at the field's foot.
void PedigreeReportTest::clippedText() {
    // Three labels: a wrapped, clipped one two lines high, a wrapped bottom-aligned one with short
    // text, and a single clipped line.
    const QByteArray json = R"({"page": {"width": 12000, "height": 12000},
        "fonts": {"small": {"family": "DejaVu Sans", "size": 8}},
        "sections": [{"name": "Detail", "kind": "detail", "height": 1000, "fields": [
          {"name": "long", "kind": "label", "left": 0, "top": 0, "width": 2000, "height": 400,
           "font": "small", "wrap": true, "clip": true,
           "caption": "one two three four five six seven eight nine ten eleven twelve thirteen"},
          {"name": "short", "kind": "label", "left": 3000, "top": 0, "width": 2000, "height": 600,
           "font": "small", "wrap": true, "valign": "bottom", "caption": "short"},
          {"name": "line", "kind": "label", "left": 6000, "top": 0, "width": 1000, "height": 200,
           "font": "small", "clip": true, "caption": "a single line much wider than its field"}]}]})";
    reports::Template t = reports::parseTemplate(json, QStringLiteral("clip.vsr"));
    // No record rows: the detail section lays out once, from its captions alone.
    reports::Layout layout(t, reports::RecordRows{}, {});
    const reports::Document doc = layout.run();
    QCOMPARE(doc.pageCount(), 1);
    QStringList longLines;
    int shortTop = -1;
    QString single;
    // The three fields are told apart by their left edge.
    for (const reports::PageItem& item : doc.pages[0]) {
        if (item.x == 0)
            longLines << item.text;
        else if (item.x == 3000)
            shortTop = item.y;
        else
            single = item.text;
    }
    QCOMPARE(longLines.size(), 2); // 400 twips hold two lines of 8 points (187 each)
    QVERIFY(longLines[1].endsWith(QChar(0x2026)));
    QVERIFY(longLines.join(QLatin1Char(' ')).startsWith(QStringLiteral("one two three")));
    // Bottom alignment puts the single 187-twip line at the foot of the 600-twip field.
    QCOMPARE(shortTop, 600 - 187);
    QVERIFY(single.endsWith(QChar(0x2026)) && single.size() < 20);
    const QFontMetricsF fm(doc.fonts[1]);
    // Even with the ellipsis added, the cut text must stay within the field's width.
    QVERIFY(fm.horizontalAdvance(single) <= 1000);
    QVERIFY(fm.horizontalAdvance(longLines[1]) <= 2000);
}

// 20 twips a point: 200 is the font's own 10 points, 130 is 6.5, and 120 is the smallest, 6.
// Capitals that fit 2500 twips at 6.5 points will not fit 2000 even at 6, so there they are cut
// after "SILVER".
void PedigreeReportTest::fittedText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("pixels"); // the size drawn, in twips (20 a point)
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("cut"); // the last line ends in an ellipsis instead
    const QString capitals = QStringLiteral("SILVER EMIR OF WINDHAVEN DOWNS");
    const QString wide(30, QLatin1Char('W'));
    QTest::newRow("fits at its size") << QStringLiteral("Silver Emir") << 2500 << 233 << false << 200
                                      << QStringList{"Silver Emir"} << false;
    QTest::newRow("one line, smaller")
        << capitals << 2500 << 233 << false << 130 << QStringList{capitals} << false;
    QTest::newRow("one line, cut at 6 points")
        << capitals << 2000 << 233 << false << 120 << QStringList{"SILVER"} << true;
    // Two lines of 10 points; at 6.5 points the field holds three, and two of them take the name.
    QTest::newRow("wrapped, smaller")
        << wide << 2000 << 466 << true << 130
        << QStringList{QString(15, QLatin1Char('W')), QString(15, QLatin1Char('W'))} << false;
    // At 6 points a 1000-twip line holds 8 Ws; the second line starts "WW" and ends in the
    // ellipsis.
    QTest::newRow("wrapped, cut at 6 points")
        << wide << 1000 << 280 << true << 120
        << QStringList{QString(8, QLatin1Char('W')), QStringLiteral("WW")} << true;
}

// A field with a smallest size: the text wraps onto the lines the field has, steps down half a point at
// a time while it does not fit, and only at the smallest size is cut.
void PedigreeReportTest::fittedText() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, wrap);
    QFETCH(int, pixels);
    QFETCH(QStringList, lines);
    QFETCH(bool, cut);
    // The multi-string arg fills %3 and %4 together; the caption goes into the JSON as is.
    const QByteArray json = QStringLiteral(R"({"page": {"width": 12000, "height": 12000},
        "fonts": {"name": {"family": "DejaVu Sans", "size": 10}},
        "sections": [{"name": "Detail", "kind": "detail", "height": 1000, "fields": [
          {"name": "n1", "kind": "label", "left": 0, "top": 0, "width": %1, "height": %2, "font": "name",
           "wrap": %3, "clip": true, "smallest": 6, "caption": "%4"}]}]})")
                                .arg(width)
                                .arg(height)
                                .arg(wrap ? QStringLiteral("true") : QStringLiteral("false"), text)
                                .toUtf8();
    reports::Template t = reports::parseTemplate(json, QStringLiteral("fit.vsr"));
    reports::Layout layout(t, reports::RecordRows{}, {});
    const reports::Document doc = layout.run();
    QCOMPARE(doc.pageCount(), 1);
    QStringList got;
    for (const reports::PageItem& item : doc.pages[0]) {
        got << item.text;
        // Every item must be drawn at the expected size, which also checks that all lines share
        // one size.
        QCOMPARE(doc.fonts[item.font].pixelSize(), pixels);
        QVERIFY2(QFontMetricsF(doc.fonts[item.font]).horizontalAdvance(item.text) <= width,
                 qPrintable(item.text));
        // Every line stays within the field's height.
        QVERIFY(item.y >= 0 && item.y + item.h <= height);
    }
    // Only the start of the cut line is fixed, since how much fits before the ellipsis depends on
    // the font; the other lines must match exactly.
    if (cut) {
        QCOMPARE(got.size(), lines.size());
        QVERIFY2(got.last().endsWith(QChar(0x2026)), qPrintable(got.last()));
        QVERIFY2(got.last().startsWith(lines.last()), qPrintable(got.last()));
        got.removeLast();
        lines.removeLast();
    }
    QCOMPARE(got, lines);
}

// At 15 twips a pixel, 400 x 200 is 6000 x 3000, which fits the five-generation box at 4260 x
// 2130. 100 x 400 becomes 795 x 3180, and 100 x 60 stays at 1500 x 900. The blank's 200 x 150
// gives 3000 x 2250.
void PedigreeReportTest::picturePlaced_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<bool>("printPicture");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("placed"); // twips; empty: nothing shown
    QTest::newRow("5, wide") << QStringLiteral("FiveGen.vsr") << true << QSize(400, 200) << QSize(4260, 2130);
    QTest::newRow("5 portrait, tall")
        << QStringLiteral("FiveGenP.vsr") << true << QSize(100, 400) << QSize(795, 3180);
    QTest::newRow("5, small stays") << QStringLiteral("FiveGen.vsr") << true << QSize(100, 60)
                                    << QSize(1500, 900);
    QTest::newRow("6, wide") << QStringLiteral("SixGen.vsr") << true << QSize(400, 200) << QSize(3300, 1650);
    // The blank picture (200 x 150 pixels) fitted in place of the horse's.
    QTest::newRow("5, picture off") << QStringLiteral("FiveGen.vsr") << false << QSize(400, 200)
                                    << QSize(3000, 2250);
    QTest::newRow("7: copied, never shown")
        << QStringLiteral("SevenGen.vsr") << true << QSize(400, 200) << QSize();
}

// The picture is copied into a folder of the preview's own, shown from there at its fitted size, and
// the folder goes when the preview unloads.
void PedigreeReportTest::picturePlaced() {
    QFETCH(QString, templateName);
    QFETCH(bool, printPicture);
    QFETCH(QSize, pixels);
    QFETCH(QSize, placed);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    copyRunTimeFiles(folder);
    ScriptedServices scripted;
    const QString picture = folder.file(QStringLiteral("horse.png"));
    QVERIFY(pictureOfPixels(pixels.width(), pixels.height()).save(picture));
    const reports::PedigreeSource s = labelledSource();
    reports::setPedigreeReader([&s] { return s; });
    printSettings(templateName);
    // Set after printSettings, which turns every option on.
    gPrintPicture = printPicture ? QStringLiteral("Y") : QString();
    gPicturePath = picture;

    Form1aa f;
    f.Form_Load();
    QVERIFY(!f.loadFailed());
    const QString copy = f.horsePicFile();
    QVERIFY(QFileInfo::exists(copy));
    // The copy lives outside the program folder, in the preview's own folder.
    QVERIFY(!copy.startsWith(folder.path()));
    QCOMPARE(QFileInfo(copy).completeBaseName(), QStringLiteral("HorsePic"));
    // With the picture option off, the copy is the blank, not the horse's picture.
    QCOMPARE(QImage(copy).size(), printPicture ? pixels : QSize(200, 150));
    const auto images = itemsOf(f.vsReport1->document(), reports::PageItem::Image);
    if (placed.isEmpty()) {
        QVERIFY(images.isEmpty());
    } else {
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].text, copy);
        QCOMPARE(QSize(images[0].w, images[0].h), placed);
    }
    // A second render (Print) copies afresh into the same folder.
    f.cmdPrint_Click();
    QCOMPARE(f.horsePicFile(), copy);
    const QString privateFolder = QFileInfo(copy).absolutePath();
    // Accepting the dialog unloads the preview, and its private folder goes with it.
    f.done(QDialog::Accepted);
    QVERIFY(!QFileInfo::exists(privateFolder));
}

// A picture file gone since the chart showed it: the names are set, nothing is copied, no message.
void PedigreeReportTest::pictureMissing() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    copyRunTimeFiles(folder);
    ScriptedServices scripted;
    const reports::PedigreeSource s = labelledSource();
    reports::setPedigreeReader([&s] { return s; });
    printSettings(QStringLiteral("SixGen.vsr"));
    gPicturePath = folder.file(QStringLiteral("gone.bmp"));
    Form1aa f;
    f.Form_Load();
    QVERIFY(!f.loadFailed());
    // No copy is made for a missing file, yet the load succeeds.
    QCOMPARE(f.horsePicFile(), QString());
    QStringList texts;
    for (const reports::PageItem& item : itemsOf(f.vsReport1->document(), reports::PageItem::Text))
        texts << item.text;
    // Text4(31) feeds n6m16, the last name of the sixth generation, so names were set all the way
    // through.
    QVERIFY(texts.contains(QStringLiteral("Text4(31)")));
    QVERIFY(scripted.messages.isEmpty());
}

void PedigreeReportTest::pictureNotARegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("copied");
    QTest::newRow("named pipe") << QStringLiteral("pipe") << false;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
    QTest::newRow("device") << QStringLiteral("device") << false;
    QTest::newRow("link to a picture") << QStringLiteral("link") << true;
}

// Only a regular file (or a link to one) is copied; a pipe, a folder or a device prints the template's
// blank picture, and the preview never waits on a pipe that nobody writes to.
void PedigreeReportTest::pictureNotARegularFile() {
    QFETCH(QString, kind);
    QFETCH(bool, copied);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    copyRunTimeFiles(folder);
    ScriptedServices scripted;
    // The same name serves as pipe, folder or link; the device row uses /dev/null instead.
    QString path = folder.file(QStringLiteral("horse.bmp"));
    std::optional<PipeGuard> pipe;
    if (kind == QLatin1String("pipe")) {
        pipe.emplace(path);
        QVERIFY(pipe->made());
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("horse.bmp")));
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/null");
    } else {
        QVERIFY(pictureOfPixels(400, 200).save(folder.file(QStringLiteral("real.png"))));
        QVERIFY(QFile::link(folder.file(QStringLiteral("real.png")), path));
    }
    const reports::PedigreeSource s = labelledSource();
    reports::setPedigreeReader([&s] { return s; });
    printSettings(QStringLiteral("FiveGen.vsr"));
    gPicturePath = path;

    Form1aa f;
    f.Form_Load();
    if (pipe)
        QVERIFY2(!pipe->released(), "the picture's copy waited on the pipe");
    QVERIFY(!f.loadFailed());
    QCOMPARE(!f.horsePicFile().isEmpty(), copied);
    const auto images = itemsOf(f.vsReport1->document(), reports::PageItem::Image);
    QCOMPARE(images.size(), 1);
    QCOMPARE(QFileInfo(images[0].text).fileName(),
             copied ? QStringLiteral("HorsePic.bmp") : QStringLiteral("blank.bmp"));
    // A copied 400 x 200 picture is fitted to 4260 x 2130; the blank keeps the full box.
    QCOMPARE(QSize(images[0].w, images[0].h), copied ? QSize(4260, 2130) : QSize(4260, 3180));
    QStringList texts;
    for (const reports::PageItem& item : itemsOf(f.vsReport1->document(), reports::PageItem::Text))
        texts << item.text;
    // txt(29) feeds n5m8, the last fifth-generation name.
    QVERIFY(texts.contains(QStringLiteral("txt(29)")));
    QVERIFY(scripted.messages.isEmpty());
}

// Each template gets a row with numbered names and a row for every hard name: 4 x 8 = 32 rows.
void PedigreeReportTest::templatesFit_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("generations");
    QTest::addColumn<QString>("name"); // in every box; "" for the numbered names
    for (const QString& t : kTemplates) {
        const int generations = t.startsWith(QLatin1String("Seven")) ? 7
                                : t.startsWith(QLatin1String("Six")) ? 6
                                                                     : 5;
        QTest::addRow("%s, mixed case", qPrintable(t)) << t << generations << QString();
        for (const QString& name : kHardNames)
            QTest::addRow("%s, %s", qPrintable(t), qPrintable(name)) << t << generations << name;
    }
}

// With 30-character names in every box, the longest registration numbers and achievements and general
// information longer than a line: one page; every name whole in its field, no ellipsis; no text runs
// past its field, over another text or over a line; everything inside the margins of the area that A4
// and Letter both hold.
void PedigreeReportTest::templatesFit() {
    QFETCH(QString, templateName);
    QFETCH(int, generations);
    QFETCH(QString, name);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    copyRunTimeFiles(folder);
    ScriptedServices scripted;
    const reports::PedigreeSource s =
        name.isEmpty() ? longSource() : longSource([&name](int) { return name; });
    reports::setPedigreeReader([&s] { return s; });
    printSettings(templateName);
    // A path of "Unknown" leaves the picture out of these layout checks.
    gPicturePath = QStringLiteral("Unknown");
    Form1aa f;
    f.Form_Load();
    QVERIFY(!f.loadFailed());
    const reports::Document& doc = f.vsReport1->document();
    QCOMPARE(doc.pageCount(), 1);
    const bool landscape = templateName != QLatin1String("FiveGenP.vsr");
    QCOMPARE(doc.landscape, landscape);
    // At 1440 twips an inch, 11906 is A4's 210 mm width and 15840 Letter's 11 inch length: the
    // area both sheets hold.
    const QRect common = landscape ? QRect(0, 0, 15840, 11906) : QRect(0, 0, 11906, 15840);
    // Margins of 720 twips on every side.
    const QRect body = common.adjusted(720, 720, -720, -720);

    QList<QRectF> inks;
    QStringList texts;
    for (const reports::PageItem& item : doc.pages[0]) {
        if (item.kind == reports::PageItem::Text) {
            texts << item.text;
            // Empty texts are counted but have no ink to measure.
            if (item.text.isEmpty())
                continue;
            const QFontMetricsF fm(doc.fonts[item.font]);
            const double advance = fm.horizontalAdvance(item.text);
            QVERIFY2(advance <= item.w + 1, qPrintable(item.text));
            QVERIFY2(doc.fonts[item.font].pixelSize() >= 120, qPrintable(item.text)); // 6 points
            double x = item.x;
            // Centred and bottom-aligned text is moved to where its ink actually falls inside the
            // field.
            if (item.align & Qt::AlignHCenter)
                x += (item.w - advance) / 2;
            const double y = (item.align & Qt::AlignBottom) ? item.y + item.h - fm.height() : item.y;
            const QRectF ink(x, y, advance, fm.height());
            QVERIFY2(body.contains(ink.toAlignedRect()), qPrintable(item.text));
            for (const QRectF& other : inks)
                QVERIFY2(!ink.adjusted(1, 1, -1, -1).intersects(other), qPrintable(item.text));
            inks << ink;
        }
    }
    for (const reports::PageItem& item : doc.pages[0]) {
        if (item.kind != reports::PageItem::Line)
            continue;
        // Each line is widened by 7 twips on every side to cover its pen, and may reach 8 twips
        // past the margins.
        const QRectF line(item.x - 7, item.y - 7, item.w + 14, item.h + 14);
        QVERIFY(body.adjusted(-8, -8, 8, 8).contains(line.toAlignedRect()));
        for (const QRectF& ink : inks)
            QVERIFY2(!ink.adjusted(2, 2, -2, -2).intersects(line),
                     qPrintable(QStringLiteral("line at %1,%2").arg(item.x).arg(item.y)));
    }
    // Every name field of the printed generations shows its name whole, on as many lines as it takes.
    const reports::Template t = reports::readTemplate(folder.file(templateName));
    QStringList fields{QStringLiteral("lblName"), QStringLiteral("n1")};
    QStringList expected{s.txtPed, s.txtPed};
    // The expected names are built in the order pedNames sets them, only for the generations
    // printed.
    for (int g = 2; g <= generations; ++g) {
        for (int j = 0; j < (1 << (g - 1)); ++j) {
            fields << reports::nameField(g, j);
            expected << reports::nameSource(s, g, j);
        }
    }
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QStringList lines = fieldLines(doc, t, fields[i]);
        const QString shown = lines.join(QLatin1Char(' '));
        // A name counts as whole when it has no ellipsis and matches its source once blanks and
        // line breaks are dropped.
        QVERIFY2(!shown.contains(QChar(0x2026)) && withoutBlanks(shown) == withoutBlanks(expected[i]),
                 qPrintable(QStringLiteral("%1: %2").arg(fields[i], lines.join(QLatin1Char('|')))));
    }
    if (name.isEmpty()) {
        const QString all = texts.join(QLatin1Char(' '));
        // For 5 or 6 generations this is the first name of the next generation, which must not be
        // printed.
        QVERIFY(!all.contains(numberedName(int(fields.size()) - 1)));
    }
    // 15 registration numbers: one for each field of generations 1 to 4.
    QCOMPARE(texts.count(QStringLiteral("AHA-1234567890123456")), 15);
    QCOMPARE(texts.count(QStringLiteral("Birth Date:")), 1);
}

void PedigreeReportTest::achievementsWhole_data() {
    QTest::addColumn<QString>("templateName");
    for (const QString& t : kTemplates)
        QTest::newRow(qPrintable(t)) << t;
}

// The shipped register's first horse: every achievement of generations 1 to 4 shows whole, and Silver
// Emir's three lines stand under both of his places in the fourth generation.
void PedigreeReportTest::achievementsWhole() {
    QFETCH(QString, templateName);
    ProgramFolder folder;
    ScriptedServices scripted;
    const std::unique_ptr<MainWindow> w = shippedChart(folder);
    // The same horse stands at txt[6] and txt[10], which are n4s1 and n4s3, so his achievements
    // belong under a4s1 and a4s3.
    QCOMPARE(w->txt[6]->text(), QStringLiteral("Silver Emir"));
    QCOMPARE(w->txt[10]->text(), QStringLiteral("Silver Emir"));
    printSettings(templateName);
    Form1aa f;
    f.Form_Load();
    QVERIFY(!f.loadFailed());
    const reports::Document& doc = f.vsReport1->document();
    const reports::Template t = reports::readTemplate(folder.file(templateName));
    for (const char* field : {"a4s1", "a4s3"})
        QCOMPARE(fieldLines(doc, t, QLatin1String(field)).join(QLatin1Char(' ')),
                 QStringLiteral("Champion Stallion 1982 National Top Ten Stallion 1983 Sire of Merit 1990"));
    // No ellipsis anywhere on the page.
    for (const reports::PageItem& item : doc.pages[0])
        QVERIFY2(!item.text.contains(QChar(0x2026)), qPrintable(item.text));
    f.done(QDialog::Accepted);
}

// The real chart of a horse whose seven generations are all known, printed and read back from the PDF:
// every name, the registration numbers of generations 1 to 4 and the general information; with the
// registration numbers off, none of them.
void PedigreeReportTest::sevenGenerationsReadBack() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    // Adds the 127 ancestors, so every cell up to generation 7 is known.
    runSql(folder.databasePath(), fullPedigreeSql());
    copyRunTimeFiles(folder);
    // The Documents folder is made under the test's home before anything is printed.
    QDir(home_.path()).mkdir(QStringLiteral("Documents"));
    ScriptedServices scripted;
    gActivated = QStringLiteral("Yes");
    gLayout = QStringLiteral("L");
    MainWindow w(true);
    w.Form_Load();
    w.setMainText(QStringLiteral("Horse 1-000"));
    // Text5(63), the last seventh-generation cell, shows the chart was filled to the end.
    QCOMPARE(w.Text5(63).text(), QStringLiteral("Horse 7-063"));

    // Printed once with registration numbers and once without.
    for (bool regNumbers : {true, false}) {
        printSettings(QStringLiteral("SevenGen.vsr"));
        gPrintRegNumbers = regNumbers ? QStringLiteral("Y") : QString();
        Form1aa f;
        f.Form_Load();
        QVERIFY(!f.loadFailed());
        f.cmdPrint_Click();
        const QString pdf = f.vsReport1->lastPdfFile();
        QVERIFY(QFileInfo(pdf).size() > 0);
        const QString text = pdfText(pdf);
        for (int g = 1; g <= 7; ++g) {
            for (int j = 0; j < (1 << (g - 1)); ++j) {
                const QString horse = QStringLiteral("Horse %1-%2").arg(g).arg(j, 3, 10, QLatin1Char('0'));
                QVERIFY2(text.contains(horse), qPrintable(horse));
                const QString reg = QStringLiteral("Reg %1-%2").arg(g).arg(j, 3, 10, QLatin1Char('0'));
                // A registration number should appear only when the option is on and its horse is
                // in generations 1 to 4.
                QVERIFY2(text.contains(reg) == (regNumbers && g <= 4), qPrintable(reg));
            }
        }
        for (const char* info : {"Owner 1-000", "Breed 1-000", "Color 1-000", "Markings 1-000", "Born 1-000",
                                 "Height 1-000", "Nick 1-000", "Birth Date:", "Nickname:"})
            QVERIFY2(text.contains(QLatin1String(info)), info);
        // Achievements reach the end of generation 4 (position 007) and go no further.
        QVERIFY(text.contains(QStringLiteral("Award 4-007")));
        QVERIFY(!text.contains(QStringLiteral("Award 5-")));
        f.done(QDialog::Accepted);
    }
}

// Every pedigree template for the shipped register's first horse and for 30-character names, as PNG, and
// for capital, wide and accented names also as printed.
void PedigreeReportTest::pictures() {
    const QString out = QStringLiteral(PROGRAM_FOLDER "/screenshots/reports");
    QDir().mkpath(out);
    ProgramFolder folder;
    ScriptedServices scripted;
    auto w = shippedChart(folder);
    QVERIFY(!w->txtPed->text().isEmpty());
    for (const QString& t : kTemplates) {
        printSettings(t);
        Form1aa f;
        f.Form_Load();
        QVERIFY(!f.loadFailed());
        const QString base = QFileInfo(t).completeBaseName();
        QVERIFY(reports::pageImage(f.vsReport1->document(), 0, 110)
                    .save(out + QLatin1Char('/') + base + QStringLiteral("-first-horse.png")));
        f.done(QDialog::Accepted);
    }
    // The chart is destroyed before the set reader takes over as the source.
    w.reset();
    const reports::PedigreeSource s = longSource();
    reports::setPedigreeReader([&s] { return s; });
    gPicturePath = QStringLiteral("Unknown");
    for (const QString& t : kTemplates) {
        printSettings(t);
        Form1aa f;
        f.Form_Load();
        const QString base = QFileInfo(t).completeBaseName();
        QVERIFY(reports::pageImage(f.vsReport1->document(), 0, 110)
                    .save(out + QLatin1Char('/') + base + QStringLiteral("-long-names.png")));
        f.done(QDialog::Accepted);
    }
    // Capitals, wide letters, accents and full-width letters in every box, also as printed (PDF).
    const std::array<std::pair<QString, const char*>, 4> hard{
        std::pair{kHardNames[0], "-capitals"}, std::pair{kHardNames[2], "-wide"},
        std::pair{kHardNames[4], "-accents"}, std::pair{kHardNames[5], "-full-width"}};
    // Each hard name fills every box; each template is saved as PNG and printed, and the PDF is
    // renamed after the template and the suffix.
    for (const auto& [name, suffix] : hard) {
        const reports::PedigreeSource named = longSource([&name](int) { return name; });
        reports::setPedigreeReader([&named] { return named; });
        for (const QString& t : kTemplates) {
            printSettings(t);
            Form1aa f;
            f.Form_Load();
            const QString base =
                out + QLatin1Char('/') + QFileInfo(t).completeBaseName() + QLatin1String(suffix);
            QVERIFY(reports::pageImage(f.vsReport1->document(), 0, 110).save(base + QStringLiteral(".png")));
            f.cmdPrint_Click();
            // QFile::rename does not overwrite, so a PDF left by an earlier run is removed first.
            QFile::remove(base + QStringLiteral(".pdf"));
            QVERIFY(QFile::rename(f.vsReport1->lastPdfFile(), base + QStringLiteral(".pdf")));
            f.done(QDialog::Accepted);
        }
    }
}

QTEST_MAIN(PedigreeReportTest)
#include "tst_pedigreereport.moc"
