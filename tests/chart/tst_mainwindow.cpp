/*
 * Drives MainWindow through Qt Test in its large and small layouts, and checks the results against
 * a throwaway program folder whose database is built from SQL scripts or copied whole. Each test
 * follows the same order: make the ProgramFolder and its database, set globals such as gActivated,
 * create ScriptedServices so any messages are recorded in scripted.messages, and only then build,
 * show or load the window, because the window reads the register and options as it comes up. The
 * checks cover control names and design places, menus and tool-bar, the load and its error
 * numbers, how boxes and the title show their texts, pictures, focus, and lists that must ignore
 * keys. The helpers in the anonymous namespace read panel values, measure text room, copy program
 * files, bring up lists, press keys and set stored picture paths.
 */
#include "ChartTestSupport.h"
#include "PipeGuard.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/ChartBox.h"
#include "chart/LineControl.h"
#include "chart/MainWindow.h"
#include "database/Records.h"
#include "editing/ChartDialogs.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "platform/Pointer.h"
#include "platform/Units.h"
#include "shared/Globals.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolBar>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The text the window shows for an absent value. The pictures test also stores it as a picture
// path to mean no picture at all.
const QString kUnknown = QStringLiteral("Unknown");

// Gathers the info panel's label texts in lblInfo array order. The tests compare the result with
// eight expected entries, index 0 being the owner.
QStringList values(const MainWindow& w) {
    QStringList out;
    for (const QLabel* label : w.lblInfo)
        out << label->text();
    return out;
}

// Whether a text shows whole in a box: its width fits the room the line edit leaves for text.
bool fitsWhole(const QLineEdit* box, const QString& text) {
    // Builds the same style option a line edit builds for itself, so the style reports the
    // contents rect the box really paints into.
    QStyleOptionFrame option;
    option.initFrom(box);
    // initFrom leaves lineWidth at its default, but the contents rect shrinks by the frame width,
    // so the width must be set as the box would set it.
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    // The 4 pixels are 2 on each side. boxesShowTheirTextsWhole removes the same margins with
    // adjusted(2, 0, -2, 0), so both tests measure the same room.
    return box->fontMetrics().horizontalAdvance(text) <= room.width() - 4; // the line edit's own margins
}

// Copies every .png from the build's PROGRAM_FOLDER into the test folder. layouts needs these so
// each tool-bar button with data has a non-null icon, and screenshots needs them so the window
// paints as shipped.
void copyProgramFiles(const ProgramFolder& folder) {
    const QDir program(QStringLiteral(PROGRAM_FOLDER));
    for (const QString& name : program.entryList({QStringLiteral("*.png")}, QDir::Files))
        QFile::copy(program.filePath(name), folder.file(name));
}

// The list the test drives, as the user brings it up: the horse list by Select A Horse, the pickers by
// Hypothetical Matings, the insert lists by Insert on box 0 or 1.
DataBoundList* bringUp(MainWindow& w, const QString& name) {
    // The main horse list appears only after Select A Horse, so the menu handler runs first and
    // the list comes back already shown.
    if (name == QLatin1String("DBCombo1")) {
        w.mnuPedigree_Click();
        return w.DBCombo1;
    }
    // Both pickers come up together under Hypothetical Matings. The name only decides which of the
    // two is returned.
    if (name == QLatin1String("dbcboSire") || name == QLatin1String("dbcboDam")) {
        w.mnuHypo_Click();
        return name == QLatin1String("dbcboSire") ? w.dbcboSire : w.dbcboDam;
    }
    // Any other name counts as an insert list. dbcboInsertSire is reached by a click on box 0, and
    // every other name by a click on box 1.
    const bool sire = name == QLatin1String("dbcboInsertSire");
    auto& chooser = editing::chartDialogs().chooser;
    // The designed chooser is kept so it can be put back. Without that, later rows would run with
    // the stub below.
    const auto designed = chooser;
    // The stub stands in for the dialog that txt_Click would show: it puts "Insert" into gInsert,
    // so the click goes on to bring up the insert list with no dialog on screen.
    chooser = [](QWidget*) { gInsert = QStringLiteral("Insert"); };
    // Box 0 brings up the sire insert list and box 1 the dam insert list, matching the list
    // returned below.
    w.txt_Click(sire ? 0 : 1);
    chooser = designed;
    return sire ? w.dbcboInsertSire : w.dbcboInsertDam;
}

// A key as the window system hands it over: to the open drop-down's window while one is open, else to
// the main window, whose focus the list holds. A character below 128 comes with its text.
void press(MainWindow& w, int combined) {
    // activePopupWidget is non-null only while a drop-down is open. The key then goes to that
    // popup's window, as a real key would.
    QWidget* popup = QApplication::activePopupWidget();
    QWindow* window = popup ? popup->windowHandle() : w.windowHandle();
    // Plain characters such as ' ' or a letter of a row's name go through the char overload, so
    // the event carries text as typed characters do.
    if (combined < 128) {
        QTest::keyClick(window, char(combined));
        return;
    }
    // fromCombined splits a value like Alt|Key_Down into Key_Down and AltModifier, and both are
    // sent together.
    const QKeyCombination key = QKeyCombination::fromCombined(combined);
    QTest::keyClick(window, key.key(), key.keyboardModifiers());
}

// Stores a picture path on the row whose prodogy equals the horse. Tests call it before the window
// loads, so the load reads the new path.
void setPicture(const ProgramFolder& folder, const QString& horse, const QString& path) {
    runSql(folder.databasePath(),
           QStringLiteral("UPDATE Pedigree SET Picture = '%1' WHERE prodogy = '%2'").arg(path, horse));
}

} // namespace

// Every slot with a _data partner runs once per data row, and each row builds its own folder and
// window from scratch.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
    void designPlaces_data();
    void designPlaces();
    void loadShowsFirstHorse_data();
    void loadShowsFirstHorse();
    void loadOfEmptyRegisterClearsTheChart_data();
    void loadOfEmptyRegisterClearsTheChart();
    void loadErrorsShowTheirNumber_data();
    void loadErrorsShowTheirNumber();
    void mainBoxAlwaysRefills();
    void longNamesAndTitleSize_data();
    void longNamesAndTitleSize();
    void titleLineShowsItsTextsWhole_data();
    void titleLineShowsItsTextsWhole();
    void boxesShowTheirTextsWhole_data();
    void boxesShowTheirTextsWhole();
    void pictures_data();
    void pictures();
    void picturesOnlyFromRegularFiles_data();
    void picturesOnlyFromRegularFiles();
    void panelReadsWhatWasWrittenSinceTheFill();
    void focusLeavesChartBoxes();
    void screenshots();
    void listsTakeNoKeys_data();
    void listsTakeNoKeys();
};

// One row per layout. The two layouts order the Print and Bloodlinery menus, and their items,
// differently.
void MainWindowTest::layouts_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QPoint>("box22"); // txt(22) in the window's client area, pixels
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QStringList>("printItems");
    QTest::addColumn<QStringList>("bloodlineryItems");
    // 24 is the chart container's top, 360 twips at 15 twips to the pixel. 278 is box 22's top,
    // 4170 twips, inside that container, and 627 is 9405 twips.
    QTest::newRow("large") << true << "form1"
                           << "Picture3"
                           << "Picture4" << QPoint(627, 24 + 278)
                           << QStringList{"", "&File", "&Bloodlinery", "P&rint", "&Customize", "&Help"}
                           << QStringList{"Print Progeny", "Print Pedigree", "Print List"}
                           << QStringList{"&Select A Horse", "&Add New Horse", "Hypothetical &Matings"};
    // The small layout's chart sits on the window itself, so box 22's place carries no container
    // offset.
    QTest::newRow("small") << false << "form2"
                           << "Picture1"
                           << "Picture2" << QPoint(471, 222)
                           << QStringList{"", "&File", "P&rint", "&Bloodlinery", "&Customize", "&Help"}
                           << QStringList{"Print Pedigree", "Print Progeny", "Print List"}
                           << QStringList{"&Select A Horse", "Hypothetical &Matings", "&Add New Horse"};
}

void MainWindowTest::layouts() {
    QFETCH(bool, large);
    QFETCH(QString, name);
    QFETCH(QString, panel);
    QFETCH(QString, holder);
    QFETCH(QPoint, box22);
    QFETCH(QStringList, menus);
    QFETCH(QStringList, printItems);
    QFETCH(QStringList, bloodlineryItems);
    ProgramFolder folder;
    copyProgramFiles(folder);
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("chart_family.sql")});
    // Without this the run would be treated as a first run, and a welcome window would come up
    // over the checks.
    gActivated = QStringLiteral("Yes"); // a run past its first activation: no welcome window
    ScriptedServices scripted;
    // The window is built but not shown yet, so names, parents and sizes are checked as
    // construction leaves them.
    auto w = std::make_unique<MainWindow>(large);
    QCOMPARE(w->objectName(), name);

    // Names and places: arrays by name and index, containers by layout.
    for (int i = 0; i < 30; ++i)
        QCOMPARE(w->control(QStringLiteral("txt"), i), w->txt[size_t(i)]);
    QCOMPARE(w->control(panel), w->infoPanel);
    QCOMPARE(w->control(holder), w->sampleHolder);
    QCOMPARE(w->cmdRemove->parentWidget(), w->sampleHolder);
    QCOMPARE(w->lblInfo[0]->parentWidget(), w->infoPanel);
    // mapTo the central widget gives the place in the client area, so the large layout's container
    // offset is included.
    QCOMPARE(w->txt[22]->mapTo(w->centralWidget(), QPoint(0, 0)), box22);
    // 160 by 19 pixels is the design's 2400 by 285 twips divided by 15.
    QCOMPARE(w->txt[0]->size(), QSize(160, 19));
    // The title, Line2 and the Line9 array exist only in the large layout, while Line4(3) exists
    // in both.
    QCOMPARE(bool(w->lblPedTitle), large);
    QCOMPARE(bool(w->control(QStringLiteral("Line2"))), large);
    QCOMPARE(bool(w->control(QStringLiteral("Line9"), 7)), large);
    QVERIFY(w->control(QStringLiteral("Line4"), 3));
    if (large) {
        // In the large layout the name Picture1 is the chart's container. In the small layout
        // Picture1 is the picture area inside the chart.
        QCOMPARE(w->chartSurface->objectName(), QStringLiteral("Picture1"));
        QCOMPARE(w->txt[0]->parentWidget(), w->chartSurface);
        // A height of 3 matches the 3-pixel thickness that designPlaces gives Line2.
        QCOMPARE(static_cast<LineControl*>(w->control("Line2"))->height(), 3);
    }

    // The state at creation.
    QVERIFY(!w->txtPed->isHidden());
    // The third registration box starts hidden. loadShowsFirstHorse shows that the load reveals
    // it.
    QVERIFY(!w->Text1[0]->isHidden() && !w->Text1[1]->isHidden() && w->Text1[2]->isHidden());
    for (DataBoundList* list :
         {w->DBCombo1, w->dbcboSire, w->dbcboDam, w->dbcboInsertSire, w->dbcboInsertDam})
        QVERIFY(list->isHidden());
    // The lists still show their design captions until something fills them.
    QCOMPARE(w->DBCombo1->text(), QStringLiteral("DBCombo1"));
    QCOMPARE(w->dbcboDam->text(), QStringLiteral("Select a Dam"));
    QVERIFY(w->lblhypo->isHidden() && w->lblAwards->isHidden());
    QVERIFY(!w->Image1->isHidden() && !w->cmdSetFocus->isHidden());
    // The button stays visible but sits left of the window, at minus 10080 twips. It can therefore
    // take the focus that focusLeavesChartBoxes sees passed to it.
    QVERIFY(w->cmdSetFocus->geometry().right() < 0);
    for (QLineEdit* box : w->txt)
        QVERIFY(box->isReadOnly());
    QCOMPARE(w->Label[4]->text(), QStringLiteral("Owner:"));
    QVERIFY(w->Label[8]->y() < w->Label[1]->y() && w->Label[7]->y() < w->Label[4]->y()); // Nickname first

    // Menus.
    QStringList bar;
    // The first menu bar entry has empty text. It is mnuSpace, an empty menu, as the next check
    // confirms.
    for (QAction* a : w->menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar, menus);
    QVERIFY(w->mnuSpace->actions().isEmpty());
    auto itemTexts = [](const QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            out << a->text();
        return out;
    };
    QCOMPARE(itemTexts(w->mnuPrint), printItems);
    QCOMPARE(itemTexts(w->mnuBloodlinery), bloodlineryItems);
    QCOMPARE(itemTexts(w->mnuFile), (QStringList{"&Back Up Data", "E&xit"}));
    QCOMPARE(itemTexts(w->mnuCustomize),
             (QStringList{"Ch&ange Screen Color", "Cha&nge Text Color", "&Re-Set To Default Colors"}));

    // Tool-bar: keys, tips, images, and Undo disabled.
    QStringList keys, tips;
    // Thirteen tool-bar slots. Separators read as "|". Slot 1 carries no data, so both its key and
    // its tip stay empty, and it is not asked for an icon.
    for (int n = 1; n <= 13; ++n) {
        QAction* b = w->TB1Button(n);
        keys << (b->isSeparator() ? QStringLiteral("|") : b->data().toString());
        tips << (b->data().isValid() ? b->toolTip() : QString());
        if (b->data().isValid())
            QVERIFY2(!b->icon().isNull(), qPrintable(b->toolTip()));
        // Only slot 11, Undo Move, starts disabled.
        QCOMPARE(b->isEnabled(), n != 11);
    }
    QCOMPARE(keys, (QStringList{"", "Select", "Hypo", "Add", "Print", "|", "Backup", "|", "Help", "|", "Undo",
                                "|", "Exit"}));
    QCOMPARE(tips,
             (QStringList{"", "Select A Horse", "Hypothetical Mating", "Add New Horse", "Print Pedigree", "",
                          "Back Up Data", "", "Help", "", "Undo Move", "", "Exit Bloodlinery"}));

    // Shown: the tool-bar spans the window and its buttons end before the sample-data button.
    w->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->TB1->geometry(), QRect(0, 0, w->centralWidget()->width(), 28));
    const QWidget* exit = w->TB1->widgetForAction(w->TB1Button(13));
    // The sample-data holder starts at 3720 twips, 248 pixels, so the Exit button's right edge
    // must end left of that.
    QVERIFY(exit->geometry().right() < w->sampleHolder->x());
    QCOMPARE(exit->size(), QSize(24, 22));
    QVERIFY(w->isMaximized());
}

using Twips =
    QList<int>; // left, top, width, height (-1 where the design gives none); a line's x1, y1, x2, y2

// Row names come out as "large txt(22)" or "small Picture1". Index -1 leaves the bracket off.
void MainWindowTest::designPlaces_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");  // -1 for a control of no array
    QTest::addColumn<QString>("in"); // "chart" (the chart's container), "panel", or "window"
    QTest::addColumn<Twips>("twips");
    QTest::addColumn<int>("thickness"); // a line's, in pixels; 0 for a box
    // A thickness of 0, the default, marks a box, whose four values are left, top, width and
    // height.
    const auto add = [](bool large, const char* name, int index, const char* in, const Twips& twips,
                        int thickness = 0) {
        const QString row = QStringLiteral("%1 %2%3").arg(
            large ? "large" : "small", name, index < 0 ? QString() : QStringLiteral("(%1)").arg(index));
        QTest::newRow(qPrintable(row))
            << large << QString::fromLatin1(name) << index << QString::fromLatin1(in) << twips << thickness;
    };
    // The large layout: the chart in its container at 0,360, places relative to it.
    add(true, "Picture1", -1, "window", {0, 360, 11895, 7935});
    // The title starts 360 twips left of its container and so runs past it.
    // titleLineShowsItsTextsWhole checks that the ink stays in the part that shows.
    add(true, "lblPedTitle", -1, "chart", {-360, 120, 11535, 615});
    add(true, "txtPed", -1, "chart", {1005, 3840, 2415, 285});
    add(true, "txt", 0, "chart", {3405, 2160, 2400, 285});
    add(true, "txt", 13, "chart", {6765, 6600, 2400, 285});
    add(true, "txt", 22, "chart", {9405, 4170, 2400, 285});
    add(true, "txt", 29, "chart", {9390, 6750, 2400, 285});
    add(true, "Text1", 0, "chart", {3405, 2475, 2400, 285});
    add(true, "Text1", 2, "chart", {1005, 4125, 2415, 285});
    add(true, "lblhypo", -1, "chart", {1005, 3840, 2400, 285});
    add(true, "DBCombo1", -1, "chart", {1005, 3840, 2760, 315});
    add(true, "dbcboSire", -1, "chart", {3405, 2160, 2400, 315});
    add(true, "dbcboDam", -1, "chart", {3405, 5280, 2400, 315});
    add(true, "dbcboInsertSire", -1, "chart", {3405, 2160, 2400, 315});
    add(true, "dbcboInsertDam", -1, "chart", {3405, 5280, 2400, 315});
    add(true, "Image1", -1, "chart", {165, 1080, 3135, 2090});
    add(true, "Picture3", -1, "chart", {165, 4800, 3135, 2050});
    add(true, "lblAwards", -1, "chart", {165, 4800, 3135, 2055});
    // Width and height of -1 mean only the position is compared, because the label sizes itself.
    add(true, "Label8", -1, "panel", {120, 45, -1, -1});
    add(true, "lblInfo", 7, "panel", {925, 45, 2190, -1});
    add(true, "lblInfo", 0, "panel", {925, 1725, 2190, -1});
    add(true, "cmdSetFocus", -1, "chart", {-10080, 2760, 1215, 495});
    add(true, "Picture4", -1, "window", {3720, 0, 1935, 380});
    // Line ends may come in either order, here bottom then top. designPlaces normalizes the rect
    // before comparing.
    add(true, "Line1", -1, "chart", {3405, 3840, 3405, 2640}, 1);
    add(true, "Line7", -1, "chart", {5205, 5865, 5205, 6242}, 1);
    add(true, "Line4", 0, "chart", {6765, 1440, 6765, 1920}, 1);
    add(true, "Line4", 3, "chart", {6765, 6120, 6765, 6600}, 1);
    // Line2 runs right to left, 785 to 8 pixels, and is 3 pixels thick.
    add(true, "Line2", -1, "chart", {11775, 840, 120, 840}, 3);
    add(true, "Line9", 0, "chart", {9165, 1335, 9405, 1335}, 1);
    add(true, "Line9", 7, "chart", {9165, 6735, 9405, 6735}, 1);
    // The small layout: the chart on the window itself.
    add(false, "txtPed", -1, "chart", {1320, 3120, 2415, 285});
    add(false, "txt", 0, "chart", {2760, 1710, 2400, 285});
    add(false, "txt", 2, "chart", {3720, 960, 2400, 285});
    add(false, "txt", 5, "chart", {3840, 5280, 2400, 285});
    add(false, "txt", 29, "chart", {7065, 5790, 2400, 285});
    add(false, "Text1", 0, "chart", {2760, 1980, 1800, 285});
    add(false, "Text1", 2, "chart", {1320, 3390, 1800, 285});
    add(false, "lblhypo", -1, "chart", {1320, 3120, 2400, 285});
    add(false, "DBCombo1", -1, "chart", {1320, 3075, 2760, 315});
    add(false, "dbcboSire", -1, "chart", {2760, 1680, 2400, 315});
    add(false, "dbcboDam", -1, "chart", {2760, 4560, 2400, 315});
    add(false, "dbcboInsertSire", -1, "chart", {2760, 1665, 2400, 315});
    add(false, "dbcboInsertDam", -1, "chart", {2760, 4560, 2400, 315});
    add(false, "Image1", -1, "chart", {120, 600, 2535, 2295});
    add(false, "Picture1", -1, "chart", {120, 3960, 2535, 2050});
    add(false, "lblAwards", -1, "chart", {120, 3960, 2535, 2055});
    add(false, "Label8", -1, "panel", {120, 45, -1, -1});
    add(false, "lblInfo", 7, "panel", {925, 45, 1500, -1});
    add(false, "lblInfo", 0, "panel", {925, 1725, 1500, -1});
    add(false, "cmdSetFocus", -1, "chart", {-10000, 3120, 1215, 495});
    add(false, "Picture2", -1, "window", {3720, 0, 1935, 380});
    add(false, "Line1", -1, "chart", {2760, 3360, 2760, 2160}, 1);
    add(false, "Line7", -1, "chart", {3840, 5025, 3840, 5402}, 1);
    add(false, "Line4", 0, "chart", {4680, 840, 4680, 1320}, 1);
    add(false, "Line4", 3, "chart", {4680, 5160, 4680, 5640}, 1);
}

// Each control's place in the shown window, against the design's twips at 15 twips to the pixel; a
// control in a container is placed from the container's own place, as the screen places it.
void MainWindowTest::designPlaces() {
    QFETCH(bool, large);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, in);
    QFETCH(Twips, twips);
    QFETCH(int, thickness);
    // Rounds half away from zero. For example 3405 twips is 227 pixels, 6242 is 416.13 and rounds
    // to 416, and -360 is -24.
    const auto px = [](int t) { return int(std::lround(t / 15.0)); };
    ProgramFolder folder;
    // A database with no horse keeps the picture and panel at their design places, since nothing
    // is loaded to move them.
    folder.makeDatabase({QStringLiteral("options.sql")}); // no horse: the picture keeps its design place
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    auto w = std::make_unique<MainWindow>(large);
    w->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // A message here would mean the load failed, and every later place would be meaningless.
    QVERIFY(scripted.messages.isEmpty());

    QPoint origin(0, 0);
    // Only the large layout has a container, so "chart" and "panel" places there start at 0,24.
    if (in != QLatin1String("window") && large)
        origin += QPoint(px(0), px(360));
    // The panel sits inside the picture area. That is 165,4800 twips, or 11,320 pixels, in the
    // large layout, and 120,3960 twips, or 8,264 pixels, in the small one.
    if (in == QLatin1String("panel"))
        origin += large ? QPoint(px(165), px(4800)) : QPoint(px(120), px(3960));
    const QWidget* control = w->control(name, index);
    QVERIFY(control);
    // The shown rect combines the client-area position with the widget's own size, so one value
    // checks both place and extent.
    const QRect shown(control->mapTo(w->centralWidget(), QPoint(0, 0)), control->size());

    if (thickness == 0) {
        QCOMPARE(shown.topLeft(), origin + QPoint(px(twips[0]), px(twips[1])));
        // -1 in the data skips that dimension.
        if (twips[2] >= 0)
            QCOMPARE(shown.width(), px(twips[2]));
        if (twips[3] >= 0)
            QCOMPARE(shown.height(), px(twips[3]));
        return;
    }
    // A line: between its two ends, drawn with a pen so many pixels wide, which reaches as far
    // beyond each end.
    const int before = (thickness - 1) / 2, after = thickness - 1 - before;
    // For large Line2 the ends are 785,80 and 8,80. normalized gives x 8 to 785 at y 80, and the
    // adjustment widens that to x 7 to 786, y 79 to 81, so the height is 3.
    const QRect ends =
        QRect(origin + QPoint(px(twips[0]), px(twips[1])), origin + QPoint(px(twips[2]), px(twips[3])))
            .normalized()
            .adjusted(-before, -before, after, after);
    QCOMPARE(shown, ends);
}

// The Remove option decides whether the sample-data button shows. "No" keeps it and "Yes" hides
// it.
void MainWindowTest::loadShowsFirstHorse_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<bool>("sampleButton");
    QTest::newRow("large, samples present") << true << "No" << true;
    QTest::newRow("small, samples removed") << false << "Yes" << false;
}

void MainWindowTest::loadShowsFirstHorse() {
    QFETCH(bool, large);
    QFETCH(QString, remove);
    QFETCH(bool, sampleButton);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("chart_family.sql")});
    // Colours are stored as integers. 65280 becomes the screen colour, and the text colour of 255
    // is checked below to show as pure red.
    runSql(folder.databasePath(),
           QStringLiteral("UPDATE Options SET Color = 65280, textcolor = '255', Remove = '%1'").arg(remove));
    ScriptedServices scripted;
    auto w = loadedWindow(large);
    QVERIFY(scripted.messages.isEmpty());
    // The load notes the layout in gLayout: "L" for large and empty for small.
    QCOMPARE(gLayout, large ? QStringLiteral("L") : QString());
    QCOMPARE(gDatabasePath, folder.databasePath());
    QCOMPARE(gScreenColor, 65280L);
    QCOMPARE(gTextColor, 255L);
    QCOMPARE(w->txt[0]->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(w->sampleHolder->isHidden(), !sampleButton);
    QCOMPARE(w->cmdRemove->isHidden(), !sampleButton);

    // chart_family's first horse in name order is Both Unknown. Every one of its 30 ancestor boxes
    // reads Unknown.
    QCOMPARE(w->txtPed->text(), QStringLiteral("Both Unknown"));
    QVERIFY(!w->txtPed->isHidden() && !w->Text1[2]->isHidden());
    QCOMPARE(texts(w->txt), QStringList(30, kUnknown));
    QCOMPARE(w->Text1[2]->text(), QStringLiteral("BU-1"));
    QCOMPARE(w->Text2(0).text(), QStringLiteral("Champion"));
    QCOMPARE(w->Text5(63).text(), kUnknown);
    // The panel values in lblInfo order: owner, breed, colour, markings, year, sex, height and the
    // last field.
    QCOMPARE(values(*w), (QStringList{"Ada Lind", "Arabian", "Bay", "Star", "1999", "Sire", "15 hh", "Bu"}));
    QCOMPARE(gPicturePath, kUnknown);
    QVERIFY(w->Image1->pixmap().isNull());
    if (large) {
        QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Pedigree of Both Unknown"));
        QCOMPARE(w->lblPedTitle->font().pointSize(), 24);
    }
    // The busy pointer set during the load must be cleared once it ends.
    QVERIFY(!pointer::isHourglass());
}

void MainWindowTest::loadOfEmptyRegisterClearsTheChart_data() {
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << true;
    QTest::newRow("small") << false;
}

void MainWindowTest::loadOfEmptyRegisterClearsTheChart() {
    QFETCH(bool, large);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("chart_family.sql")});
    ScriptedServices scripted;
    auto w = loadedWindow(large);
    QCOMPARE(w->txtPed->text(), QStringLiteral("Both Unknown"));

    // The load again on the loaded window, once the register is empty.
    runSql(folder.databasePath(), "DELETE FROM Pedigree");
    w->Form_Load();
    QVERIFY(scripted.messages.isEmpty());
    // With no horse the main box and its registration box hide, the chart boxes empty, and each of
    // the eight panel values reads Unknown.
    QVERIFY(w->txtPed->isHidden() && w->Text1[2]->isHidden());
    QCOMPARE(texts(w->txt), QStringList(30, QString()));
    QCOMPARE(values(*w), QStringList(8, kUnknown));
    for (QLineEdit* box : w->Text1)
        QCOMPARE(box->text(), QString());
    if (large)
        QCOMPARE(w->lblPedTitle->text(), QStringLiteral("There are no horses entered, use the add icon."));
}

// Each broken setup maps to the number the error message must start with.
void MainWindowTest::loadErrorsShowTheirNumber_data() {
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("number");
    QTest::newRow("database file missing") << "file"
                                           << "3024";
    QTest::newRow("no options record") << "options"
                                       << "3021";
}

void MainWindowTest::loadErrorsShowTheirNumber() {
    QFETCH(QString, broken);
    QFETCH(QString, number);
    ProgramFolder folder;
    // The "file" row makes no database at all. The "options" row builds one from chart_family.sql
    // alone, so it has no options record.
    if (broken == QLatin1String("options"))
        folder.makeDatabase({QStringLiteral("chart_family.sql")});
    ScriptedServices scripted;
    auto w = loadedWindow(true);
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages.first().style, 0);
    // The message holds the number, a carriage return (character 13), then a description. The
    // description must not be empty.
    QCOMPARE(scripted.messages.first().text.section(QChar(13), 0, 0), number);
    QVERIFY(!scripted.messages.first().text.section(QChar(13), 1).isEmpty());
    // The load stopped before the chart: the window stays as it was made.
    QCOMPARE(gLayout, QStringLiteral("L"));
    QCOMPARE(w->txtPed->text(), QString());
    // "Label1" is the title's design caption. The fact that it stays proves the chart was never
    // filled.
    QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Label1"));
    QCOMPARE(w->lblInfo[0]->text(), QString());
}

void MainWindowTest::mainBoxAlwaysRefills() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("chart_family.sql")});
    ScriptedServices scripted;
    auto w = loadedWindow(true);
    // Stale texts are put into a chart box, a hidden store and the panel, so the refill below can
    // be seen to replace them.
    w->txt[3]->setText(QStringLiteral("stale"));
    w->Text2(0).setText(QStringLiteral("stale"));
    w->lblInfo[0]->setText(QStringLiteral("stale"));
    // The horse set is the one already shown. The window must still fill again rather than skip an
    // unchanged text.
    w->setMainText(QStringLiteral("Both Unknown"));
    QCOMPARE(w->txt[3]->text(), kUnknown);
    QCOMPARE(w->Text2(0).text(), QStringLiteral("Champion"));
    QCOMPARE(w->lblInfo[0]->text(), QStringLiteral("Ada Lind"));

    // Another text, set either way, fills that horse's chart and panel once.
    w->txtPed->setText(QStringLiteral("Foal"));
    QCOMPARE(w->txt[1]->text(), QStringLiteral("Dam One"));
    QCOMPARE(w->txt[3]->text(), QStringLiteral("Grand Dam"));
    QCOMPARE(w->Text1[2]->text(), QStringLiteral("F-1"));
    QCOMPARE(w->lblInfo[5]->text(), QStringLiteral("Dam"));
    QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Pedigree of Foal"));
    QVERIFY(scripted.messages.isEmpty());
}

// The title keeps 24 points for up to 30 shown characters and drops to 18 points at 31.
void MainWindowTest::longNamesAndTitleSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::newRow("30 characters") << "Lady O'Hara's \"Quiet\" Tempests" << 24;
    QTest::newRow("31 characters") << "Lady O'Hara's \"Quiet\" Tempests!" << 18;
    // Characters as shown: one outside the Basic Multilingual Plane, or a letter with its accent, is one.
    const QString boldW = QString::fromUcs4(U"\U0001D416");
    QTest::newRow("30 beyond the plane") << boldW.repeated(30) << 24;
    QTest::newRow("31 beyond the plane") << boldW.repeated(31) << 18;
    QTest::newRow("30 accented") << QStringLiteral("e\u0301").repeated(30) << 24;
    QTest::newRow("31 accented") << QStringLiteral("e\u0301").repeated(31) << 18;
}

void MainWindowTest::longNamesAndTitleSize() {
    QFETCH(QString, name);
    QFETCH(int, points);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    // Single quotes are doubled so the name can sit inside an SQL string literal.
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The horse names itself as its own sire, so the chart's first box must find the same name.
    // The dam is Unknown.
    runSql(folder.databasePath(),
           QStringLiteral(
               "INSERT INTO Pedigree (prodogy, sire, dam, reg) VALUES ('%1', '%1', 'Unknown', 'R-9');")
               .arg(quoted));
    ScriptedServices scripted;
    auto w = loadedWindow(true);
    QCOMPARE(w->txtPed->text(), name);
    QCOMPARE(w->txt[0]->text(), name); // its own sire, found by its name
    QCOMPARE(w->Text1[2]->text(), QStringLiteral("R-9"));
    QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Pedigree of ") + name);
    QCOMPARE(w->lblPedTitle->font().pointSize(), points);
    QCOMPARE(w->lblPedTitle->font().bold(), true);
    // size() is 30 only for the plain row. The two special rows have size 60 for 30 characters, so
    // only the plain row is measured against box room.
    if (name.size() == 30) {
        QVERIFY(fitsWhole(w->txt[0], name));
        QVERIFY(fitsWhole(w->txtPed, name));
        // Thirty wide capitals is the widest plain name the box must show whole.
        QVERIFY(fitsWhole(w->txt[0], QStringLiteral("SILVER EMIR OF WINDHAVEN DOWNS")));
    }
}

// A name row goes through setTitleFor. A status row sets the font size and text directly, so the
// test checks only how they are drawn.
void MainWindowTest::titleLineShowsItsTextsWhole_data() {
    QTest::addColumn<QString>("name");   // a horse's name for the title, or ""
    QTest::addColumn<QString>("status"); // else a status text set as it stands
    QTest::addColumn<int>("points");     // the title's size
    QTest::newRow("short name") << "Foal"
                                << "" << 24;
    QTest::newRow("30 wide capitals") << "SILVER EMIR OF WINDHAVEN DOWNS"
                                      << "" << 24;
    QTest::newRow("30 characters") << "Lady O'Hara's \"Quiet\" Tempests"
                                   << "" << 24;
    QTest::newRow("31 characters") << "SILVER EMIR OF WINDHAVEN DOWNS!"
                                   << "" << 18;
    const char* const statuses[] = {"There are no horses entered, use the add icon.", "Select A Horse",
                                    "Pedigree of Hypothetical Horse", "Adding New Horse To Pedigree",
                                    "Select Pedigree, Hypothetical Matings or Add"};
    for (const char* status : statuses)
        QTest::newRow(status) << "" << status << 24;
    // A long status at 18 points stands for a title left at the smaller size by an earlier long
    // name.
    QTest::newRow("status after a long name") << ""
                                              << "Select Pedigree, Hypothetical Matings or Add" << 18;
}

// Read from the window as painted: the title's ink lies inside the part of the line that the chart
// container shows, centred on the line; where the text fits at its size it is drawn at that size.
void MainWindowTest::titleLineShowsItsTextsWhole() {
    QFETCH(QString, name);
    QFETCH(QString, status);
    QFETCH(int, points);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("chart_family.sql")});
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    auto w = std::make_unique<MainWindow>(true);
    w->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QLabel* title = w->lblPedTitle;
    QString shown;
    if (name.isEmpty()) {
        QFont font = title->font();
        font.setPointSize(points);
        title->setFont(font);
        title->setText(status);
        shown = status;
    } else {
        w->setTitleFor(name);
        shown = QStringLiteral("Pedigree of ") + name;
    }
    QCOMPARE(title->text(), shown);
    QCOMPARE(title->font().pointSize(), points);

    // The title starts at minus 24 pixels in its container, so only its intersection with the
    // container's rect can show.
    const QImage image = w->chartSurface->grab().toImage();
    const QRect line = title->geometry().intersected(w->chartSurface->rect());
    const QColor back = title->palette().color(QPalette::Window);
    int left = -1, right = -1;
    // The scan runs column by column. The first pixel in a column whose RGB differs from the
    // background by more than 60 in total marks that column as ink, then the scan moves to the
    // next column. left is the first ink column and right the last.
    for (int x = line.left(); x <= line.right(); ++x) {
        for (int y = line.top(); y <= line.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - back.red()) + qAbs(c.green() - back.green()) + qAbs(c.blue() - back.blue()) >
                60) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    QVERIFY(left >= 0);
    const QString where =
        QStringLiteral("ink %1 to %2 in %3 to %4").arg(left).arg(right).arg(line.left()).arg(line.right());
    // Ink touching either edge of the visible line would mean the text was cut off by the
    // container.
    QVERIFY2(left > line.left() && right < line.right(), qPrintable(where));
    // centre2 is twice the title's centre, which avoids halving. left + right of the ink within 4
    // of it puts the text within 2 pixels of centre.
    const int centre2 = title->geometry().left() + title->geometry().right();
    QVERIFY2(qAbs(left + right - centre2) <= 4, qPrintable(where));

    const QFontMetrics atSize(title->font());
    // room is twice the distance from the centre to the nearer visible edge. In the large layout
    // the title spans -24 to 744 and the container 0 to 792, so centre2 is 720 and room is
    // min(720, 864), which is 720.
    const int room = qMin(centre2 - 2 * line.left(), 2 * line.right() - centre2);
    // Only where the text fits with 4 pixels to spare must the ink width match the font's width
    // within 3 pixels. That shows it was drawn at the reported size and not shrunk.
    if (atSize.boundingRect(shown).width() + 4 < room)
        QVERIFY2(qAbs(right - left + 1 - atSize.boundingRect(shown).width()) <= 3, qPrintable(where));
}

// Three sets of three names, each with matching 20-character registrations: wide Latin capitals,
// full-width CJK forms, and mixed scripts with quotes, accents and Arabic.
void MainWindowTest::boxesShowTheirTextsWhole_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QStringList>("names"); // the main horse, its sire and its dam
    QTest::addColumn<QStringList>("regs");  // their registration numbers
    const QString w30(30, QLatin1Char('W')), m30(30, QLatin1Char('M'));
    const QStringList capitals{w30, m30, QStringLiteral("WWWWWWWWWWWWWWW MMMMMMMMMMMMMM")};
    const QStringList capitalRegs{QString(20, QLatin1Char('W')), QString(20, QLatin1Char('M')),
                                  QStringLiteral("WMWMWMWMWMWMWMWMWMWM")};
    // 0xFF37 is the full-width W, which is wider than any Latin capital.
    const QStringList wide{QString(30, QChar(0xFF37)), // full-width W
                           QStringLiteral("ＳＩＬＶＥＲ　ＥＭＩＲ　ＯＦ　ＷＩＮＤＨＡＶＥＮ　ＤＯＷＮ"),
                           QStringLiteral("千里の道も一歩から始まる長い旅路を行く名馬の物語です")};
    const QStringList wideRegs{QString(20, QChar(0xFF2D)),
                               QStringLiteral("１２３４５６７８９０１２３４５６７８９０"),
                               QStringLiteral("ＡＢ－１２３４５６７８９０ＣＤＥＦＧＨＩＪ")};
    const QStringList mixed{QStringLiteral("Lady O'Hara's \"Quiet\" Tempests"),
                            QStringLiteral("Ébène du Château de Montfort W"),
                            QStringLiteral("نجمة الصحراء الذهبية العربية")};
    const QStringList mixedRegs{QStringLiteral("AB-1234/XY-56789-QWE"), QStringLiteral("Unknown"),
                                QStringLiteral("ÅÉÎ-ÕÜ 0123456789 Wm")};
    // Each set runs in both layouts, so six rows in all.
    for (const bool large : {true, false}) {
        const char* layout = large ? "large" : "small";
        QTest::addRow("%s, capitals", layout) << large << capitals << capitalRegs;
        QTest::addRow("%s, full-width", layout) << large << wide << wideRegs;
        QTest::addRow("%s, mixed", layout) << large << mixed << mixedRegs;
    }
}

// Each box, as painted: the lines it shows make up its whole text, each within the part of the box the
// line edit leaves for text, and no ink falls outside that part (a text too long for the box would run
// on into its margin and frame).
void MainWindowTest::boxesShowTheirTextsWhole() {
    QFETCH(bool, large);
    QFETCH(QStringList, names);
    QFETCH(QStringList, regs);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    // Three horses that are each other's parents: every box of the chart holds one of the three names.
    const int parents[3][2] = {{1, 2}, {0, 2}, {1, 0}};
    // The lambda takes a copy, doubles quotes, and wraps the text in quotes for SQL.
    auto quoted = [](QString text) {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    for (int h = 0; h < 3; ++h) {
        runSql(folder.databasePath(),
               QStringLiteral(
                   "INSERT INTO Pedigree (prodogy, sire, dam, reg, awards) VALUES (%1, %2, %3, %4, 'A')")
                   .arg(quoted(names[h]), quoted(names[parents[h][0]]), quoted(names[parents[h][1]]),
                        quoted(regs[h])));
    }
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    auto w = std::make_unique<MainWindow>(large);
    w->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->setMainText(names[0]); // the first in name order may be another of the three
    // txt[0] holds the sire and txt[1] the dam. Text1[0] is the sire's registration and Text1[2]
    // the main horse's.
    QCOMPARE(w->txt[0]->text(), names[1]);
    QCOMPARE(w->txt[1]->text(), names[2]);
    QCOMPARE(w->Text1[0]->text(), regs[1]);
    QCOMPARE(w->Text1[2]->text(), regs[0]);
    // The hidden lists and the highlight as ever: every name stands in many boxes.
    QCOMPARE(w->Text4(0).text(), names[parents[0][0]]);
    QCOMPARE(w->Text3(1).text(), regs[1]);
    QCOMPARE(yellowBoxes(*w).size(), 30);

    // A picture of each row's chart is saved, named like names-large-capitals.png once the tag's
    // ", " becomes "-".
    const QString dir = QStringLiteral(PROGRAM_FOLDER "/screenshots");
    QDir().mkpath(dir);
    QString file = QString::fromLatin1(QTest::currentDataTag());
    file.replace(QStringLiteral(", "), QStringLiteral("-"));
    QVERIFY(w->chartSurface->grab().save(dir + QStringLiteral("/names-") + file + QStringLiteral(".png")));

    // The 30 chart boxes, the main box and the three registration boxes are checked alike, 34
    // boxes in all.
    QList<QLineEdit*> all(w->txt.begin(), w->txt.end());
    all << w->txtPed << w->Text1[0] << w->Text1[1] << w->Text1[2];
    for (QLineEdit* edit : all) {
        // Each must be a ChartBox, because only shownText reports the lines and font the box
        // chose.
        auto* box = qobject_cast<ChartBox*>(edit);
        QVERIFY(box);
        const QString which =
            box->objectName() + box->property("index").toString() + QLatin1Char(' ') + box->text();
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        // The room is the style's contents rect less the same 2-pixel margin on each side that
        // fitsWhole allows for.
        const QRect room =
            box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).adjusted(2, 0, -2, 0);

        const FittedLines shown = box->shownText();
        QVERIFY2(shown.whole, qPrintable(which));
        QString joined = shown.lines.join(QString());
        // Plain and ideographic spaces (0x3000) are dropped on both sides. A break made at a space
        // then still compares equal to the whole text.
        joined.remove(QLatin1Char(' ')).remove(QChar(0x3000));
        QString whole = box->text();
        whole.remove(QLatin1Char(' ')).remove(QChar(0x3000));
        QCOMPARE(joined, whole);
        const QFontMetricsF metrics(shown.font, box);
        for (const QString& line : shown.lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= room.width(), qPrintable(which));
        // The first line's height plus one line spacing for each further line must fit the room's
        // height. The 0.5 pixel slack covers fractional metrics.
        QVERIFY2(metrics.height() + (shown.lines.size() - 1) * metrics.lineSpacing() <= room.height() + 0.5,
                 qPrintable(which));

        // The grab is in device pixels. Dividing by the ratio maps each back to the box's logical
        // coordinates before comparing with room.
        const QImage image = box->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QColor back = box->palette().color(QPalette::Base);
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const QPoint at(int(x / ratio), int(y / ratio));
                // The outer 2 pixels hold the frame, which is not ink.
                if (!QRect(QPoint(0, 0), box->size()).adjusted(2, 2, -2, -2).contains(at))
                    continue; // the frame
                // A total RGB difference above 150 counts as ink. That is stricter than the
                // title's 60, so antialiased edges are left out.
                if (qAbs(c.red() - back.red()) + qAbs(c.green() - back.green()) +
                        qAbs(c.blue() - back.blue()) >
                    150)
                    ink |= QRect(at, QSize(1, 1));
            }
        }
        QVERIFY2(!ink.isEmpty(), qPrintable(which));
        // Any ink outside room means the text ran into the margin or frame. The message gives both
        // rects.
        QVERIFY2(room.contains(ink), qPrintable(which + QStringLiteral(": ink %1,%2 %3x%4 beyond %5,%6 %7x%8")
                                                            .arg(ink.x())
                                                            .arg(ink.y())
                                                            .arg(ink.width())
                                                            .arg(ink.height())
                                                            .arg(room.x())
                                                            .arg(room.y())
                                                            .arg(room.width())
                                                            .arg(room.height())));
    }
}

// The file is created under the program folder, unless the row stores "Unknown". pixels is the
// picture made there and place is Image1's expected rect.
void MainWindowTest::pictures_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("file"); // under the program folder, or a stored value
    QTest::addColumn<QSize>("pixels"); // the picture made there; empty for none
    QTest::addColumn<QRect>("place");  // Image1 afterwards; empty for a blank picture
    // The image area's top is 1080 twips, 72 pixels, in the large layout and 600 twips, 40 pixels,
    // in the small one.
    const int largeTop = 72, smallTop = 40;
    // A landscape picture takes the area's full width while keeping its shape. In large that is
    // 3135 twips, 209 pixels, by about a third, 70. In small it is 169 by 56.
    QTest::newRow("large, landscape")
        << true << "wide.png" << QSize(300, 100) << QRect(11, largeTop, 209, 70);
    QTest::newRow("large, portrait") << true << "tall.jpg" << QSize(100, 300) << QRect(77, largeTop, 54, 163);
    QTest::newRow("small, landscape")
        << false << "wide.png" << QSize(300, 100) << QRect(11, smallTop, 169, 56);
    QTest::newRow("small, portrait kept")
        << false << "small.bmp" << QSize(60, 90) << QRect(55, smallTop, 60, 90);
    // Missing file: no picture is made. Not a picture: the QSize(0, 1) marker makes a text file.
    // No picture: the stored value is Unknown itself.
    QTest::newRow("missing file") << true << "gone.jpg" << QSize() << QRect();
    QTest::newRow("not a picture") << true << "notes.jpg" << QSize(0, 1) << QRect();
    QTest::newRow("no picture") << true << "Unknown" << QSize() << QRect();
}

void MainWindowTest::pictures() {
    QFETCH(bool, large);
    QFETCH(QString, file);
    QFETCH(QSize, pixels);
    QFETCH(QRect, place);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("chart_family.sql")});
    const QString path = file == kUnknown ? file : folder.file(file);
    // QSize(0, 1) counts as valid, so it is tested before isValid. QSize() is invalid and leaves
    // no file at all.
    if (pixels == QSize(0, 1)) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture at all");
    } else if (pixels.isValid()) {
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(path));
    }
    // The path is stored before the window exists, so the first load reads it.
    setPicture(folder, QStringLiteral("Both Unknown"), path);
    ScriptedServices scripted;
    auto w = loadedWindow(large);

    // The pixmap is null exactly where the row expects no placement.
    QCOMPARE(w->Image1->pixmap().isNull(), place.isNull());
    if (!place.isNull()) {
        QCOMPARE(w->Image1->geometry(), place);
        QVERIFY(w->Image1->hasScaledContents());
    }
    QVERIFY(!w->Image1->isHidden());
    // gPicturePath takes the stored value even when the file cannot be shown.
    QCOMPARE(gPicturePath, path);
    QCOMPARE(w->lblInfo[0]->text(), QStringLiteral("Ada Lind")); // a bad picture stops nothing else
    QVERIFY(scripted.messages.isEmpty());
    QVERIFY(!pointer::isHourglass());

    // A horse being added, and the hypothetical horse whatever a stray row named "" holds: no values,
    // no picture, and the path of the last horse stays.
    QImage stray(QSize(40, 40), QImage::Format_RGB32);
    stray.fill(Qt::red);
    QVERIFY(stray.save(folder.file(QStringLiteral("stray.png"))));
    runSql(folder.databasePath(), QStringLiteral("INSERT INTO Pedigree (prodogy, Owner, Picture) "
                                                 "VALUES ('', 'Stray Owner', '%1')")
                                      .arg(folder.file(QStringLiteral("stray.png"))));
    // "Add New Horse" and the empty text must both give Unknown panel values and no picture, and
    // must leave gPicturePath at the last real horse's path.
    for (const QString& main : {QStringLiteral("Add New Horse"), QString()}) {
        w->setMainText(main);
        QCOMPARE(values(*w), QStringList(8, kUnknown));
        QVERIFY(w->Image1->pixmap().isNull());
        QCOMPARE(gPicturePath, path);
    }
}

// The stored path names a named pipe, a folder, or a symbolic link to a real picture. Only the
// link should show.
void MainWindowTest::picturesOnlyFromRegularFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shown");
    QTest::newRow("named pipe") << "pipe" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("link to a picture") << "link" << true;
}

void MainWindowTest::picturesOnlyFromRegularFiles() {
    QFETCH(QString, kind);
    QFETCH(bool, shown);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("chart_family.sql")});
    const QString path = folder.file(QStringLiteral("horse.jpg"));
    // PipeGuard makes the named pipe at the path. made() must report it exists before the window
    // loads.
    std::optional<PipeGuard> pipe;
    if (kind == QLatin1String("pipe")) {
        pipe.emplace(path);
        QVERIFY(pipe->made());
    } else if (kind == QLatin1String("folder")) {
        // A folder named like a picture file.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("horse.jpg")));
    } else {
        QImage image(QSize(120, 90), QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(folder.file(QStringLiteral("real.png"))));
        // The link points at a real PNG, so the picture is shown through it.
        QVERIFY(QFile::link(folder.file(QStringLiteral("real.png")), path));
    }
    setPicture(folder, QStringLiteral("Both Unknown"), path);
    ScriptedServices scripted;

    auto w = loadedWindow(true); // the load shows Both Unknown, the first horse
    // The check fails with the given text if the guard reports it was released.
    if (pipe)
        QVERIFY2(!pipe->released(), "the picture's reader waited on the pipe");
    QCOMPARE(w->Image1->pixmap().isNull(), !shown);
    QVERIFY(!w->Image1->isHidden());
    // The stored path is kept whatever the kind, and the panel still fills.
    QCOMPARE(gPicturePath, path);
    QCOMPARE(w->lblInfo[0]->text(), QStringLiteral("Ada Lind"));
    QVERIFY(scripted.messages.isEmpty());
}

void MainWindowTest::focusLeavesChartBoxes() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("chart_family.sql")});
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    auto w = std::make_unique<MainWindow>(false);
    // The small window is shown and made active, so focus changes take effect and focusWidget
    // reports them.
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // A chart box and a registration box each hand the focus they are given on to cmdSetFocus,
    // whether set in code or by a mouse click.
    w->txt[5]->setFocus();
    QCOMPARE(QApplication::focusWidget(), w->cmdSetFocus);
    w->Text1[1]->setFocus();
    QCOMPARE(QApplication::focusWidget(), w->cmdSetFocus);
    QTest::mouseClick(w->txt[12], Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w->cmdSetFocus);
    // The main box keeps the focus it is given.
    w->txtPed->setFocus();
    QCOMPARE(QApplication::focusWidget(), w->txtPed);
}

void MainWindowTest::screenshots() {
    ProgramFolder folder;
    // The shipped database has real horses and picture paths, so the saved images show a filled
    // chart.
    folder.useShippedDatabase();
    copyProgramFiles(folder);
    // The sample pictures, with the stored paths pointed at this folder's copies.
    const QDir pictures(QStringLiteral(PROGRAM_FOLDER "/pictures"));
    QDir(folder.path()).mkdir(QStringLiteral("pictures"));
    for (const QString& name : pictures.entryList(QDir::Files))
        QFile::copy(pictures.filePath(name), folder.file(QStringLiteral("pictures/") + name));
    // Stored picture paths begin with the build's PROGRAM_FOLDER. SQL replace points them at this
    // folder's copies.
    runSql(folder.databasePath(), QStringLiteral("UPDATE Pedigree SET Picture = replace(Picture, '%1', '%2')")
                                      .arg(QStringLiteral(PROGRAM_FOLDER), folder.path()));
    // The first horse's picture must have been copied, or the check on a non-null pixmap below
    // would fail for the wrong reason.
    QVERIFY(QFile::exists(folder.file(QStringLiteral("pictures/star_of_aldoran.jpg"))));

    const QString out = QStringLiteral(PROGRAM_FOLDER "/screenshots");
    QDir().mkpath(out);
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    // The two layouts are saved as form1.png and form2.png, matching their object names.
    for (const bool large : {true, false}) {
        auto w = std::make_unique<MainWindow>(large);
        w->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(scripted.messages.isEmpty());
        // Showing loads the first horse in name order, Aldoran Star, whose sire Northwind fills
        // box 0.
        QCOMPARE(w->txtPed->text(), QStringLiteral("Aldoran Star"));
        QCOMPARE(w->txt[0]->text(), QStringLiteral("Northwind"));
        QVERIFY(!w->Image1->pixmap().isNull());
        QCOMPARE(gPicturePath, folder.file(QStringLiteral("pictures/star_of_aldoran.jpg")));
        const QString file = out + (large ? QStringLiteral("/form1.png") : QStringLiteral("/form2.png"));
        QVERIFY(w->grab().save(file));
    }
}

// The panel takes the record that the fill before it read, but never one that a write has made stale.
void MainWindowTest::panelReadsWhatWasWrittenSinceTheFill() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("chart_family.sql")});
    ScriptedServices scripted;
    auto w = loadedWindow(true);
    // setMainText fills the chart and panel for Both Unknown.
    w->setMainText(QStringLiteral("Both Unknown"));
    QCOMPARE(w->lblInfo[0]->text(), QStringLiteral("Ada Lind"));
    // Populate, then an owner change written through records' own connection with ?1 bound, then
    // LoadPic. The panel must show New Owner, not what the fill read.
    w->Populate();
    records::openDatabase().execute(
        QStringLiteral("UPDATE Pedigree SET Owner = 'New Owner' WHERE prodogy = ?1"),
        {QStringLiteral("Both Unknown")});
    w->LoadPic();
    QCOMPARE(w->lblInfo[0]->text(), QStringLiteral("New Owner"));
    // A panel of another horse than the one filled looks it up itself.
    w->Populate();
    w->txtPed->blockSignals(true);
    w->txtPed->setText(QStringLiteral("Foal"));
    w->txtPed->blockSignals(false);
    w->LoadPic();
    QCOMPARE(w->lblInfo[5]->text(), QStringLiteral("Dam"));
    QVERIFY(scripted.messages.isEmpty());
}

// Five lists, each closed and open, with fifteen key sequences, make 150 rows.
void MainWindowTest::listsTakeNoKeys_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("open");
    // A character below 128, else a key and its modifiers combined; 0 for the first two letters of the
    // list's last row read (where a seek would go).
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("closes"); // the open drop-down closes
    // Alt is ORed into the key. press decodes the combined value with
    // QKeyCombination::fromCombined.
    const int alt = int(Qt::AltModifier);
    const QList<std::pair<const char*, QList<int>>> keys = {
        {"Down", {Qt::Key_Down}},
        {"Up", {Qt::Key_Up}},
        {"Page Down", {Qt::Key_PageDown}},
        {"Page Up", {Qt::Key_PageUp}},
        {"Home", {Qt::Key_Home}},
        {"End", {Qt::Key_End}},
        {"Return", {Qt::Key_Return}},
        {"Enter", {Qt::Key_Enter}},
        {"Space", {' '}},
        {"F4", {Qt::Key_F4}},
        {"Alt+Down", {alt | Qt::Key_Down}},
        {"Alt+Up", {alt | Qt::Key_Up}},
        {"a name, then Return", {0, Qt::Key_Return}},
        {"Down, then Return", {Qt::Key_Down, Qt::Key_Return}},
        {"Escape", {Qt::Key_Escape}},
    };
    for (const char* list : {"DBCombo1", "dbcboSire", "dbcboDam", "dbcboInsertSire", "dbcboInsertDam"}) {
        for (const bool open : {false, true}) {
            for (const auto& [name, sequence] : keys) {
                // Only Escape on an open list expects the drop-down to close.
                QTest::addRow("%s %s: %s", list, open ? "open" : "closed", name)
                    << QString::fromLatin1(list) << open << sequence
                    << (open && sequence.first() == Qt::Key_Escape);
            }
        }
    }
}

// No key typed into a list, closed or open, opens it, moves its row or picks: the chart, the register
// and the list stay as they were. Escape closes an open list without a pick.
void MainWindowTest::listsTakeNoKeys() {
    QFETCH(QString, list);
    QFETCH(bool, open);
    QFETCH(QList<int>, keys);
    QFETCH(bool, closes);
    ProgramFolder folder;
    folder.useShippedDatabase();
    ScriptedServices scripted;
    // The large window is shown from the shipped database, then made active so keys reach it.
    auto w = shownWindow(true);
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Brings up the list the row names, as a user would, and returns it already shown.
    DataBoundList* const under = bringUp(*w, list);
    QVERIFY(under->isVisible());
    under->setFocus();
    QVERIFY(under->hasFocus());
    // An open row opens the drop-down with a mouse click. A closed row only loads the rows, so the
    // count below reflects them without opening.
    if (open) {
        QTest::mouseClick(under, Qt::LeftButton);
        QVERIFY(under->view()->isVisible());
    } else {
        under->dataSource()->ensureLoaded();
    }
    // More than two rows are needed so Down, Up, End and the typed name could each land on a row
    // other than the current one.
    QVERIFY(under->count() > 2);
    // The last row's text supplies the two letters a 0 in the sequence stands for.
    const QString aim = under->itemText(under->count() - 1);
    // Everything a key could change is captured first: the shown text, chart, main box, register
    // rows, popup row and current index.
    const QString shown = under->text();
    const QStringList chart = texts(*w);
    const QString mainBox = w->txtPed->text();
    const QStringList rows = registerRows(folder);
    const QModelIndex row = under->view()->currentIndex();
    const int current = under->currentIndex();
    QSignalSpy changes(under, &DataBoundList::changed);
    QSignalSpy clicks(under, &DataBoundList::clicked);

    for (const int key : keys) {
        if (key == 0) {
            // The two letters are typed one at a time, each as a character with its text.
            for (const QChar c : aim.left(2))
                press(*w, c.unicode());
        } else {
            press(*w, key);
        }
    }

    QCOMPARE(under->text(), shown);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(registerRows(folder), rows);
    QCOMPARE(texts(*w), chart);
    QCOMPARE(w->txtPed->text(), mainBox);
    // The drop-down stays open only if it was open and the key was not Escape.
    QCOMPARE(under->view()->isVisible(), open && !closes);
    QCOMPARE(under->currentIndex(), current);
    // The popup's current row is compared only while it still shows. A closed view may reset its
    // index.
    if (open && !closes)
        QCOMPARE(under->view()->currentIndex(), row);
    QVERIFY(under->isVisible());
    QVERIFY(scripted.messages.isEmpty());
    // The popup is closed so it does not outlive this row's window.
    under->hidePopup();
}

// QTEST_MAIN creates the QApplication and runs every slot. The moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
