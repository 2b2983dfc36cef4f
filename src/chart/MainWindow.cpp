/*
 * Builds the main window in its large or small layout. The constructor makes three data sources
 * and the chart surface, then creates the lines, boxes, lists, panel, menus and tool-bar from the
 * layout's twips geometry. Controls are named, and given an "index" property where they belong to
 * an array, so that control() can find them. A change of the main box's text runs Populate and
 * then LoadPic. Populate copies the widgets' texts into ChartCells, fills them, writes them back
 * and keeps the main horse's record for LoadPic. mainWindow() and showMainWindow() find or create
 * the window whose layout gLayout names.
 */
#include "chart/MainWindow.h"
#include "chart/ChartBox.h"
#include "chart/ChartFiller.h"
#include "chart/ChartTexts.h"
#include "chart/ControlColors.h"
#include "chart/LineControl.h"
#include "chart/PanelRules.h"
#include "chart/Repeats.h"
#include "chart/WindowLayout.h"
#include "database/Records.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "platform/DesignFonts.h"
#include "platform/FittingLabel.h"
#include "platform/Pointer.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "platform/Windows.h"
#include "shared/ChartPositions.h"
#include "shared/Globals.h"
#include "startup/AboutWindow.h"
#include "startup/BackupWindow.h"
#include "startup/Binding.h"
#include "startup/WelcomeWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <exception>

using chart::kAddNewHorse;
using chart::kSelectAHorse;

namespace {

// mainWindow() looks windows up by these names: the large layout is "form1" and the small one
// "form2".
const QString kLargeName = QStringLiteral("form1");
const QString kSmallName = QStringLiteral("form2");
// A control outside any array has no such property, and control() with index -1 matches only such
// a control.
const char* const kIndex = "index";

// System colours of the design, as this platform's palette has them.
QColor windowBackground() {
    // The window background is the palette's Base colour and the menu background its Window
    // colour.
    return QApplication::palette().color(QPalette::Base);
}
QColor menuBackground() {
    return QApplication::palette().color(QPalette::Window);
}
QColor highlight() {
    return QApplication::palette().color(QPalette::Highlight);
}
const QColor kBlueText = colors::toQColor(0xFF0000);

QRect rectOf(const chart::TwipsRect& r) {
    return units::rect(r.left, r.top, r.width, r.height);
}

// A long name in capitals: the boxes' font is made small enough for such a name to show at it. A wider
// text is fitted in its own box (ChartBox).
const QString kLongName = QStringLiteral("SILVER EMIR OF WINDHAVEN DOWNS");

// The first narrow family found wins. Without one, the usual family is made semi-condensed.
QFont chartFont() {
    QFont font = QApplication::font();
    bool narrow = false;
    for (const char* family : {"Arial Narrow", "Liberation Sans Narrow", "Nimbus Sans Narrow"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            font.setFamily(QString::fromLatin1(family));
            narrow = true;
            break;
        }
    }
    // Without a narrow family, the condensed face of the usual one (DejaVu Sans Condensed on a bare
    // system) keeps the size up.
    if (!narrow)
        font.setStretch(QFont::SemiCondensed);
    // The box's frame and the line edit's own margins take about 10 pixels of its width.
    const int room = units::px(2400) - 10;
    // The size steps down from 8 points by halves until the long capital name fits the room. If
    // none fits, the font stays at 4 points, the last size set.
    for (qreal size = 8; size >= 4; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(kLongName) <= room)
            break;
    }
    return font;
}

// An index below 0 sets no property, which marks the control as standing alone.
void setIndexed(QObject* object, const QString& name, int index) {
    object->setObjectName(name);
    if (index >= 0)
        object->setProperty(kIndex, index);
}

// image is 1-based into ImageList1, and 0 serves the gap and the separators.
struct ToolButton {
    const char* key; // nullptr for the placeholder and the separators
    const char* toolTip;
    int image;
    bool separator;
};

// clang-format off
const ToolButton kToolButtons[13] = {
    {nullptr, nullptr, 0, false}, // the narrow gap at the left end
    {"Select", "Select A Horse", 2, false},
    {"Hypo", "Hypothetical Mating", 3, false},
    {"Add", "Add New Horse", 4, false},
    {"Print", "Print Pedigree", 5, false},
    {nullptr, nullptr, 0, true},
    {"Backup", "Back Up Data", 1, false},
    {nullptr, nullptr, 0, true},
    {"Help", "Help", 8, false},
    {nullptr, nullptr, 0, true},
    {"Undo", "Undo Move", 7, false},
    {nullptr, nullptr, 0, true},
    {"Exit", "Exit Bloodlinery", 6, false},
};
// ImageList1 takes these in this order. For example, "Select" has image 2, which reads entry 1,
// tb_select.png.
const char* const kImageFiles[8] = {"tb_backup.png", "tb_select.png", "tb_hypo.png", "tb_add.png",
                                    "tb_print.png",  "tb_exit.png",   "tb_undo.png", "tb_help.png"};
// clang-format on

} // namespace

// layout_ is chosen in the initialiser list, so that every build step below reads the chosen
// layout.
MainWindow::MainWindow(bool large, QWidget* parent)
    : QMainWindow(parent), datAuto(new DataSource(this)), datSire(new DataSource(this)),
      datDam(new DataSource(this)), large_(large),
      layout_(large ? &chart::largeLayout() : &chart::smallLayout()), client_(new QWidget(this)) {
    setObjectName(large ? kLargeName : kSmallName);
    setAttribute(Qt::WA_DeleteOnClose);
    installPedigreeReader();
    setWindowTitle(QStringLiteral("Bloodlinery for Windows 95/98/NT"));
    setWindowIcon(QIcon(settings::programFile(QStringLiteral("\\bloodlinery.png"))));
    resize(units::size(9480, 6510));
    setCentralWidget(client_);
    // The chart font set on the client is inherited by the controls built on it.
    client_->setFont(chartFont());
    // Only the small layout gives the client the palette's Window colour.
    if (!large_)
        chart::setBackColor(client_, QApplication::palette().color(QPalette::Window));
    // The client's resize events reach eventFilter, which keeps the tool-bar as wide as the
    // window.
    client_->installEventFilter(this);

    datAuto->setObjectName(QStringLiteral("datAuto"));
    datAuto->Caption = QStringLiteral("Auto");
    // In name order, the name key's, so that a name that begins with a letter such as "É" is listed in
    // its place.
    datAuto->RecordSource = QStringLiteral("SELECT * FROM Pedigree WHERE %1 ORDER BY namekey(prodogy)")
                                .arg(records::kHorseRecordsOnly);
    datSire->setObjectName(QStringLiteral("datSire"));
    datSire->Caption = QStringLiteral("Sire");
    datSire->RecordSource = records::parentListSource(true);
    datDam->setObjectName(QStringLiteral("datDam"));
    datDam->Caption = QStringLiteral("dam");
    datDam->RecordSource = records::parentListSource(false);

    // With a chart container, the chart lives in its own widget at that rectangle. Otherwise the
    // client is the surface, and the chart's coordinates are the client's.
    if (layout_->chartContainer) {
        chartSurface = new QWidget(client_);
        chartSurface->setObjectName(QStringLiteral("Picture1"));
        chartSurface->setGeometry(rectOf(*layout_->chartContainer));
    } else {
        chartSurface = client_;
    }
    // Mouse tracking lets moves without a pressed button reach the filter, which hides the awards
    // and shows the panel again.
    chartSurface->setMouseTracking(true);
    chartSurface->installEventFilter(this);

    buildChart();
    buildPanel();
    buildMenus();
    buildToolBar();
}

// Lines are children of chartSurface, so it must exist before buildChart runs.
LineControl* MainWindow::makeLine(const QString& name, int index, int x1, int y1, int x2, int y2) {
    auto* line = new LineControl(x1, y1, x2, y2, chartSurface);
    setIndexed(line, name, index);
    return line;
}

void MainWindow::buildChart() {
    const chart::WindowLayout& l = *layout_;
    // The lines first, so that the boxes lie over their ends.
    auto line = [&](const QString& name, const chart::TwipsLine& t, int index = -1) {
        return makeLine(name, index, t.x1, t.y1, t.x2, t.y2);
    };
    Line1 = line(QStringLiteral("Line1"), l.Line1);
    Line3 = line(QStringLiteral("Line3"), l.Line3);
    Line5 = line(QStringLiteral("Line5"), l.Line5);
    Line6 = line(QStringLiteral("Line6"), l.Line6);
    Line7 = line(QStringLiteral("Line7"), l.Line7);
    Line8 = line(QStringLiteral("Line8"), l.Line8);
    for (int k = 0; k < 4; ++k)
        Line4[size_t(k)] = line(QStringLiteral("Line4"), l.Line4[size_t(k)], k);
    for (int k = 0; k < 8; ++k) {
        // Only the layout's present Line9 entries get a line.
        if (l.Line9[size_t(k)])
            Line9[size_t(k)] = line(QStringLiteral("Line9"), *l.Line9[size_t(k)], k);
    }

    // Each box is read-only and tracked, and its filter sends focus, click and move events to the
    // txt and Text1 handlers.
    auto box = [&](const QString& name, int index, const chart::TwipsRect& r) {
        auto* edit = new ChartBox(chartSurface);
        setIndexed(edit, name, index);
        edit->setReadOnly(true);
        edit->setGeometry(rectOf(r));
        edit->setMouseTracking(true);
        edit->installEventFilter(this);
        return edit;
    };
    txtPed = box(QStringLiteral("txtPed"), -1, l.txtPed);
    // Every change of the main text puts the cursor at the start and refills the chart and picture
    // through txtPed_Change.
    connect(txtPed, &QLineEdit::textChanged, this, [this] {
        txtPed->setCursorPosition(0);
        txtPed_Change();
    });
    for (int i = 0; i < 30; ++i)
        txt[size_t(i)] = box(QStringLiteral("txt"), i, l.txt[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        Text1[size_t(i)] = box(QStringLiteral("Text1"), i, l.Text1[size_t(i)]);
    // The third registration box stays hidden until Form_Load or the mating command shows it.
    Text1[2]->hide();

    lblhypo = new QLabel(QStringLiteral("Hypothetical Horse"), chartSurface);
    lblhypo->setObjectName(QStringLiteral("lblhypo"));
    lblhypo->setFrameShape(QFrame::Box);
    lblhypo->setTextFormat(Qt::PlainText);
    lblhypo->setGeometry(rectOf(l.lblhypo));
    lblhypo->hide();

    auto list = [&](const QString& name, DataSource* source, const QString& field, const QString& text,
                    const chart::TwipsRect& r) {
        auto* combo = new DataBoundList(chartSurface);
        combo->setObjectName(name);
        combo->setDataSource(source, field);
        combo->setGeometry(rectOf(r));
        combo->setText(text);
        combo->hide();
        return combo;
    };
    DBCombo1 = list(QStringLiteral("DBCombo1"), datAuto, QStringLiteral("prodogy"),
                    QStringLiteral("DBCombo1"), l.DBCombo1);
    connect(DBCombo1, &DataBoundList::changed, this, &MainWindow::DBCombo1_Change);
    connect(DBCombo1, &DataBoundList::clicked, this, &MainWindow::DBCombo1_Click);
    connect(DBCombo1, &DataBoundList::keyDown, this,
            [this](int* keyCode, int) { DBCombo1_KeyDown(*keyCode); });
    connect(DBCombo1, &DataBoundList::keyPress, this,
            [this](int* keyAscii) { DBCombo1_KeyPress(*keyAscii); });
    connect(DBCombo1, &DataBoundList::mouseDown, this, &MainWindow::DBCombo1_MouseDown);
    // The sire picker and the insert sire list share datSire, and the dam lists share datDam.
    dbcboSire = list(QStringLiteral("dbcboSire"), datSire, QStringLiteral("sire"),
                     QStringLiteral("Select a Sire"), l.dbcboSire);
    dbcboDam = list(QStringLiteral("dbcboDam"), datDam, QStringLiteral("dam"), QStringLiteral("Select a Dam"),
                    l.dbcboDam);
    // connectPickers wires only the two mating pickers. The insert lists get their own
    // connections.
    connectPickers();
    dbcboInsertSire = list(QStringLiteral("dbcboInsertSire"), datSire, QStringLiteral("sire"),
                           QStringLiteral("Select a Sire"), l.dbcboInsertSire);
    dbcboInsertDam = list(QStringLiteral("dbcboInsertDam"), datDam, QStringLiteral("dam"),
                          QStringLiteral("Select a Dam"), l.dbcboInsertDam);
    connectInsertLists();

    // LoadPic turns scaling off while it loads a picture and back on once the picture is placed.
    Image1 = new QLabel(chartSurface);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rectOf(l.Image1));
    Image1->setScaledContents(true);

    // Focus given to any chart box moves to this button.
    cmdSetFocus = new QPushButton(QStringLiteral("Command1"), chartSurface);
    cmdSetFocus->setObjectName(QStringLiteral("cmdSetFocus"));
    cmdSetFocus->setGeometry(rectOf(l.cmdSetFocus));

    // Only a layout with a title line gets lblPedTitle, which is why the other methods check it
    // for null.
    if (l.lblPedTitle) {
        // In the fonts here a long name or status text can be wider than the line: it shrinks to show
        // whole, while the font keeps the size that the title's rule gives it.
        lblPedTitle = new FittingLabel(QStringLiteral("Label1"), chartSurface);
        lblPedTitle->setObjectName(QStringLiteral("lblPedTitle"));
        lblPedTitle->setGeometry(rectOf(*l.lblPedTitle));
        lblPedTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        lblPedTitle->setTextFormat(Qt::PlainText); // a name is never markup
        lblPedTitle->setFont(fonts::msSansSerif(24, true));
        chart::setForeColor(lblPedTitle, highlight());
    }
    if (l.Line2) {
        // Line2 is made after the title, three pixels wide in the highlight colour.
        Line2 = line(QStringLiteral("Line2"), *l.Line2);
        Line2->setBorderWidth(3);
        Line2->setBorderColor(highlight());
    }
}

void MainWindow::buildPanel() {
    const chart::WindowLayout& l = *layout_;
    infoPanel = new QFrame(chartSurface);
    infoPanel->setObjectName(l.panelName);
    infoPanel->setFrameShape(QFrame::Panel);
    infoPanel->setFrameShadow(QFrame::Sunken);
    infoPanel->setGeometry(rectOf(l.panel));
    chart::setBackColor(infoPanel, menuBackground());

    // From the top: the caption label's number, its text, and the value's index.
    struct Row {
        int label;
        const char* caption;
        int value;
    };
    // A row's value index is the field's position in LoadPic's list. For example, "Nickname:" has
    // value 7, which reads "nickname", and "Owner:" has 0, which reads "Owner".
    const Row rows[8] = {{8, "Nickname:", 7}, {1, "Birthdate:", 4}, {5, "Breed:", 1},    {2, "Sex:", 5},
                         {3, "Height:", 6},   {6, "Color:", 2},     {7, "Markings:", 3}, {4, "Owner:", 0}};
    for (int r = 0; r < 8; ++r) {
        // Rows fall 240 twips apart from 45, so the third row, Breed, starts at 525. Captions run
        // from 120 to 925, where the values begin.
        const int top = 45 + 240 * r;
        auto* caption = new QLabel(QString::fromLatin1(rows[r].caption), infoPanel);
        caption->setObjectName(QStringLiteral("Label%1").arg(rows[r].label));
        caption->setGeometry(units::rect(120, top, 925 - 120, 225));
        caption->setTextFormat(Qt::PlainText);
        chart::setForeColor(caption, kBlueText);
        Label[size_t(rows[r].label)] = caption;

        auto* value = new QLabel(infoPanel);
        setIndexed(value, QStringLiteral("lblInfo"), rows[r].value);
        value->setGeometry(units::rect(925, top, l.valueWidth, 225));
        value->setTextFormat(Qt::PlainText); // the stored value, whatever it holds
        chart::setForeColor(value, kBlueText);
        // Tracking and the filter let a hover over a value set its tool tip through
        // lblInfo_MouseMove.
        value->setMouseTracking(true);
        value->installEventFilter(this);
        lblInfo[size_t(rows[r].value)] = value;
    }

    // The awards box is hidden until showAwards shows it in place of the panel.
    lblAwards = new QLabel(chartSurface);
    lblAwards->setObjectName(QStringLiteral("lblAwards"));
    lblAwards->setFrameShape(QFrame::Box);
    lblAwards->setGeometry(rectOf(l.lblAwards));
    lblAwards->setWordWrap(true);
    lblAwards->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAwards->setTextFormat(Qt::PlainText);
    chart::setBackColor(lblAwards, windowBackground());
    chart::setForeColor(lblAwards, kBlueText);
    lblAwards->hide();
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    auto menu = [&](const QString& name, const QString& caption) {
        auto* m = new QMenu(caption, this);
        m->setObjectName(name);
        return m;
    };
    // Every menu and action is a direct child of the window under its object name. The layout's
    // lists then choose among them by those names.
    auto item = [&](const QString& name, const QString& caption, void (MainWindow::*handler)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mnuSpace = menu(QStringLiteral("mnuSpace"), QString());
    mnuFile = menu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuBloodlinery = menu(QStringLiteral("mnuBloodlinery"), QStringLiteral("&Bloodlinery"));
    mnuPrint = menu(QStringLiteral("mnuPrint"), QStringLiteral("P&rint"));
    mnuCustomize = menu(QStringLiteral("mnuCustomize"), QStringLiteral("&Customize"));
    mnuHelp = menu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));

    mnuBackup =
        item(QStringLiteral("mnuBackup"), QStringLiteral("&Back Up Data"), &MainWindow::mnuBackup_Click);
    mnuExit = item(QStringLiteral("mnuExit"), QStringLiteral("E&xit"), &MainWindow::mnuExit_Click);
    mnuPedigree = item(QStringLiteral("mnuPedigree"), QStringLiteral("&Select A Horse"),
                       &MainWindow::mnuPedigree_Click);
    mnuAdd = item(QStringLiteral("mnuAdd"), QStringLiteral("&Add New Horse"), &MainWindow::mnuAdd_Click);
    mnuHypo =
        item(QStringLiteral("mnuHypo"), QStringLiteral("Hypothetical &Matings"), &MainWindow::mnuHypo_Click);
    mnuPrintProgenyAwards = item(QStringLiteral("mnuPrintProgenyAwards"), QStringLiteral("Print Progeny"),
                                 &MainWindow::mnuPrintProgenyAwards_Click);
    mnuPrintPedigree = item(QStringLiteral("mnuPrintPedigree"), QStringLiteral("Print Pedigree"),
                            &MainWindow::mnuPrintPedigree_Click);
    mnuPrintList =
        item(QStringLiteral("mnuPrintList"), QStringLiteral("Print List"), &MainWindow::mnuPrintList_Click);
    mnuColor =
        item(QStringLiteral("mnuColor"), QStringLiteral("Ch&ange Screen Color"), &MainWindow::mnuColor_Click);
    mnuTextColor = item(QStringLiteral("mnuTextColor"), QStringLiteral("Cha&nge Text Color"),
                        &MainWindow::mnuTextColor_Click);
    mnuReSet = item(QStringLiteral("mnuReSet"), QStringLiteral("&Re-Set To Default Colors"),
                    &MainWindow::mnuReSet_Click);
    mnuPedHelp = item(QStringLiteral("mnuPedHelp"), QStringLiteral("Bl&oodlinery Help"),
                      &MainWindow::mnuPedHelp_Click);
    mnuAbout = item(QStringLiteral("mnuAbout"), QStringLiteral("Ab&out"), &MainWindow::mnuAbout_Click);

    mnuFile->addActions({mnuBackup, mnuExit});
    mnuCustomize->addActions({mnuColor, mnuTextColor, mnuReSet});
    mnuHelp->addActions({mnuPedHelp, mnuAbout});
    for (const QString& name : layout_->printItems)
        mnuPrint->addAction(findChild<QAction*>(name, Qt::FindDirectChildrenOnly));
    for (const QString& name : layout_->bloodlineryItems)
        mnuBloodlinery->addAction(findChild<QAction*>(name, Qt::FindDirectChildrenOnly));

    // The empty-captioned mnuSpace always comes first on the bar, before the layout's menus.
    bar->addMenu(mnuSpace);
    for (const QString& name : layout_->menuBar)
        bar->addMenu(findChild<QMenu*>(name, Qt::FindDirectChildrenOnly));
}

void MainWindow::buildToolBar() {
    for (const char* file : kImageFiles) {
        // A missing image leaves its button without one.
        ImageList1 << QIcon(settings::programFile(QLatin1Char('\\') + QString::fromLatin1(file)));
    }
    TB1 = new QToolBar(client_);
    TB1->setObjectName(QStringLiteral("TB1"));
    TB1->setMovable(false);
    TB1->setFloatable(false);
    TB1->setIconSize(QSize(24, 22));
    // Tight buttons, so that the row ends before the sample-data button as it always did. The bar
    // paints its own background: the screen colour of the window behind it must not show through.
    TB1->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; border: none; background: %1; }"
                                      "QToolButton { padding: 0px; margin: 0px; }")
                           .arg(QApplication::palette().color(QPalette::Window).name()));
    // n runs from 1, so the index property and tbButtons_ both use the button's 1-based place,
    // with kToolButtons read at n - 1.
    for (int n = 1; n <= 13; ++n) {
        const ToolButton& button = kToolButtons[n - 1];
        QAction* action = nullptr;
        if (button.separator) {
            action = TB1->addSeparator();
        } else if (!button.key) {
            auto* gap = new QWidget(TB1);
            gap->setFixedSize(8, 22);
            action = TB1->addWidget(gap);
        } else {
            // QList::value gives an empty icon for an index out of range.
            action = TB1->addAction(ImageList1.value(button.image - 1), QString());
            // Only real buttons carry a key in their data. The actionTriggered handler ignores the
            // gap and the separators, which have none.
            action->setData(QString::fromLatin1(button.key));
            action->setToolTip(QString::fromLatin1(button.toolTip));
            if (QWidget* widget = TB1->widgetForAction(action))
                widget->setFixedSize(24, 22);
        }
        action->setProperty(kIndex, n);
        tbButtons_[size_t(n)] = action;
    }
    // Undo Move starts disabled.
    tbButtons_[kUndoButton]->setEnabled(false);
    connect(TB1, &QToolBar::actionTriggered, this, [this](QAction* action) {
        if (action->data().isValid())
            TB1_ButtonClick(action->data().toString());
    });

    sampleHolder = new QWidget(TB1);
    sampleHolder->setObjectName(layout_->holderName);
    // Form_Load shows or hides this holder from the options' "Remove" field.
    sampleHolder->setGeometry(units::rect(3720, 0, 1935, 380));
    chart::setBackColor(sampleHolder, windowBackground());
    cmdRemove = new QPushButton(QStringLiteral(" Remove Sample Data"), sampleHolder);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdRemove->setFont(client_->font()); // the tool-bar's style sheet keeps it from inheriting the font
    cmdRemove->setGeometry(sampleHolder->rect());
    connect(cmdRemove, &QPushButton::clicked, this, &MainWindow::cmdRemove_Click);

    // This sets the starting size only. Later widths come from the client's resize events.
    TB1->setGeometry(0, 0, client_->width(), units::px(420));
    TB1->raise();
}

// Controls are searched by name, then by index. For example, control("txt", 5) gives the sixth
// chart box, and control("txtPed") gives the main box, which has no index.
QWidget* MainWindow::control(const QString& name, int index) const {
    const QList<QWidget*> found = findChildren<QWidget*>(name);
    for (QWidget* w : found) {
        const QVariant i = w->property(kIndex);
        if (index < 0 ? !i.isValid() : (i.isValid() && i.toInt() == index))
            return w;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Chart

void MainWindow::setBoxText(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0); // a name too long for its box shows its beginning
}

void MainWindow::setMainText(const QString& text) {
    if (txtPed->text() == text)
        txtPed_Change(); // the same text raises no change of its own, yet the chart must be filled again
    else
        txtPed->setText(text);
}

void MainWindow::txtPed_Change() {
    Populate();
    LoadPic();
}

// The hidden lists are copied by their own numbering, so each array in the cells is indexed by
// that list's numbers.
chart::ChartCells MainWindow::chartCells() const {
    chart::ChartCells c;
    c.main = txtPed->text();
    c.sirePicker = dbcboSire->text();
    c.damPicker = dbcboDam->text();
    for (size_t i = 0; i < c.txt.size(); ++i)
        c.txt[i] = txt[i]->text();
    for (size_t i = 0; i < c.Text1.size(); ++i)
        c.Text1[i] = Text1[i]->text();
    for (int i = Text2.first(); i <= Text2.last(); ++i)
        c.Text2[size_t(i)] = Text2(i).text();
    for (int i = Text3.first(); i <= Text3.last(); ++i)
        c.Text3[size_t(i)] = Text3(i).text();
    for (int i = Text4.first(); i <= Text4.last(); ++i)
        c.Text4[size_t(i)] = Text4(i).text();
    for (int i = Text5.first(); i <= Text5.last(); ++i)
        c.Text5[size_t(i)] = Text5(i).text();
    return c;
}

// Only boxes whose text differs are rewritten, and the main box is never written. A fill therefore
// raises no txtPed change and cannot run Populate again.
void MainWindow::showChartCells(const chart::ChartCells& c) {
    for (size_t i = 0; i < c.txt.size(); ++i) {
        if (txt[i]->text() != c.txt[i])
            setBoxText(txt[i], c.txt[i]);
    }
    for (size_t i = 0; i < c.Text1.size(); ++i) {
        if (Text1[i]->text() != c.Text1[i])
            setBoxText(Text1[i], c.Text1[i]);
    }
    for (int i = Text2.first(); i <= Text2.last(); ++i)
        Text2(i).setText(c.Text2[size_t(i)]);
    for (int i = Text3.first(); i <= Text3.last(); ++i)
        Text3(i).setText(c.Text3[size_t(i)]);
    for (int i = Text4.first(); i <= Text4.last(); ++i)
        Text4(i).setText(c.Text4[size_t(i)]);
    for (int i = Text5.first(); i <= Text5.last(); ++i)
        Text5(i).setText(c.Text5[size_t(i)]);
}

// The record and version kept here let LoadPic skip its own lookup while nothing has been written
// since.
void MainWindow::Populate() {
    chart::ChartCells cells = chartCells();
    // The parents of names without a record stay empty only on the mating's own chart (the hypothetical
    // horse, an empty main box); a real horse's chart shows them "Unknown" also while the mode is on.
    chart::fillChart(cells, gChartMode == QLatin1String("Hypo") && cells.main.isEmpty());
    showChartCells(cells);
    fillMain_ = cells.main;
    fillPath_ = gDatabasePath;
    fillRecord_ = std::move(cells.mainRecord);
    fillVersion_ = cells.mainRecordVersion;
}

void MainWindow::FindIndex() {
    ::FindIndex();
}

// When repeatedBoxes returns nothing, every box keeps its colour. Otherwise every box is set to
// either the repeat or the screen colour.
void MainWindow::CheckDups() {
    std::array<QString, 30> texts;
    for (size_t i = 0; i < txt.size(); ++i)
        texts[i] = txt[i]->text();
    const auto repeated = chart::repeatedBoxes(texts);
    if (!repeated)
        return;
    for (size_t i = 0; i < txt.size(); ++i)
        chart::setBackColor(txt[i], (*repeated)[i] ? colors::kRepeat : gScreenColor);
}

// ---------------------------------------------------------------------------------------------------
// Focus: no chart box keeps the focus; the off-screen button takes it.

void MainWindow::txt_GotFocus(int) {
    cmdSetFocus->setFocus();
}

void MainWindow::Text1_GotFocus(int) {
    cmdSetFocus->setFocus();
}

// ---------------------------------------------------------------------------------------------------

MainWindow* mainWindow() {
    // The window is looked up by the name that gLayout chooses, and the result is null when no
    // such window exists.
    return qobject_cast<MainWindow*>(windows::find(gLayout == QLatin1String("L") ? kLargeName : kSmallName));
}

// A new window gets the screen's available geometry before it is shown maximised. An existing one
// is only shown again.
MainWindow* showMainWindow() {
    MainWindow* window = mainWindow();
    if (!window) {
        window = new MainWindow(gLayout == QLatin1String("L"));
        // The screen's size as well, for a display without a window manager to maximise it.
        if (const QScreen* screen = window->screen())
            window->setGeometry(screen->availableGeometry());
    }
    window->showMaximized();
    return window;
}

void installMainWindowShower() {
    // The registered shower drops the returned window pointer.
    windows::setMainWindowShower([] { showMainWindow(); });
}
