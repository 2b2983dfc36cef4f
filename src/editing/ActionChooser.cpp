/*
 * Builds the modal "Edit Pedigree" chooser: seven buttons, each with a label beside it, under a
 * heading and a line. Form_Load runs once from the constructor and reads gUnknown, gPedClick and
 * gName to choose which pairs show and to put the horse's name in their labels. A click sets one
 * global action flag, or for Move acts on the main window at once, and then closes the dialog. Esc
 * and the window system's close are both ignored, so only a button ends it. showActionChooser
 * makes a fresh dialog for each visit and blocks until a button is pressed.
 */
#include "editing/ActionChooser.h"
#include "chart/ControlColors.h"
#include "chart/LineControl.h"
#include "chart/MainWindow.h"
#include "platform/DesignFonts.h"
#include "platform/FitText.h"
#include "platform/Units.h"
#include "platform/WindowHints.h"
#include "shared/Globals.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// Breaks the two-line labels, lblEdit and lblFront, which are built taller than the one-line
// labels (495 against 255).
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

ActionChooser::ActionChooser(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("AddEdit"));
    windowhints::titleBarOnly(this);
    setWindowTitle(QStringLiteral("Edit Pedigree"));
    // The dialog is centred on the primary screen after its fixed size is set. With no primary
    // screen it stays where Qt places it.
    setFixedSize(units::size(7215, 6360));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());

    Label1 = new QLabel(QStringLiteral("PLEASE SELECT FROM THE FOLLOWING OPTIONS"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fonts::msSansSerif(13.5, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setGeometry(units::rect(120, 360, 6975, 855));
    fitFontToWidget(Label1, Label1->text(), Qt::TextWordWrap);

    Line1 = new LineControl(120, 1200, 7080, 1200, this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setBorderWidth(3);

    // Every button has the same left edge and size and differs only by its top. cmdAdd and cmdEdit
    // share a top because Form_Load never shows both.
    auto button = [this](const char* name, const char* caption, int top) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(fonts::systemBold());
        b->setGeometry(units::rect(480, top, 1215, 495));
        // Neither default nor cancel button: Enter and Esc choose nothing.
        b->setAutoDefault(false);
        b->setDefault(false);
        fitFontToWidget(b, b->text(), 0, 8);
        return b;
    };
    auto label = [this](const char* name, int left, int top, int width, int height) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(fonts::systemBold());
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setTextFormat(Qt::PlainText); // the horse's name as it stands, markup or not
        l->setGeometry(units::rect(left, top, width, height));
        return l;
    };
    cmdAdd = button("cmdAdd", "Add", 1800);
    cmdEdit = button("cmdEdit", "Edit", 1800);
    cmdInsert = button("cmdInsert", "Insert", 2520);
    cmdDelete = button("cmdDelete", "Delete", 3240);
    cmdFront = button("cmdFront", "Move", 3960);
    cmdUnknown = button("cmdUnknown", "Unknown", 4800);
    cmdCancel = button("cmdCancel", "Cancel", 5640);
    lblAdd = label("lblAdd", 1920, 1920, 5175, 255);
    lblEdit = label("lblEdit", 1920, 1800, 5175, 495);
    lblInsert = label("lblInsert", 1920, 2640, 5175, 255);
    lblDelete = label("lblDelete", 1920, 3360, 5175, 255);
    lblFront = label("lblFront", 1920, 3960, 5175, 495);
    lblUnknown = label("lblUnknown", 1800, 4920, 5295, 255);
    lblCancel = label("lblCancel", 1800, 5760, 5295, 255);

    connect(cmdAdd, &QPushButton::clicked, this, &ActionChooser::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &ActionChooser::cmdEdit_Click);
    connect(cmdInsert, &QPushButton::clicked, this, &ActionChooser::cmdInsert_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &ActionChooser::cmdDelete_Click);
    connect(cmdFront, &QPushButton::clicked, this, &ActionChooser::cmdFront_Click);
    connect(cmdUnknown, &QPushButton::clicked, this, &ActionChooser::cmdUnknown_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ActionChooser::cmdCancel_Click);

    // Runs inside the constructor, so the globals are read when the dialog is built, not when exec
    // starts.
    Form_Load();
}

void ActionChooser::Form_Load() {
    // This is a box that already reads "Unknown". Only Add, Insert and Cancel remain; lblAdd and
    // lblInsert stay visible because they are never hidden here.
    if (gUnknown == QLatin1String("Unknown")) {
        cmdAdd->show();
        lblAdd->setText(QStringLiteral("ADD a new horse"));
        for (QWidget* w : std::initializer_list<QWidget*>{cmdEdit, lblEdit, cmdDelete, lblDelete, cmdFront,
                                                          lblFront, cmdUnknown, lblUnknown})
            w->hide();
        cmdInsert->show();
        lblInsert->show();
    } else {
        cmdAdd->hide();
        lblAdd->hide();
        cmdEdit->show();
        lblEdit->setText(QStringLiteral("EDIT ") + gName + kCrLf +
                         QStringLiteral("(Correct a misspelling, Incorrect Reg. #, etc.)"));
        cmdDelete->show();
        lblDelete->setText(QStringLiteral("DELETE ") + gName);
        // An empty gPedClick means an ancestor box was clicked, which also offers Move and
        // Unknown, with Insert left showing. A click on the main box hides those choices and
        // Insert, leaving Edit, Delete and Cancel.
        if (gPedClick.isEmpty()) {
            cmdFront->show();
            lblFront->setText(QStringLiteral("MOVE ") + gName + kCrLf +
                              QStringLiteral("to the front of the pedigree chart"));
            cmdUnknown->show();
            lblUnknown->setText(QStringLiteral("Replace ") + gName + QStringLiteral(" with UNKNOWN"));
        } else {
            for (QWidget* w : std::initializer_list<QWidget*>{cmdUnknown, lblUnknown, cmdFront, lblFront,
                                                              cmdInsert, lblInsert})
                w->hide();
        }
    }
    lblCancel->setText(QStringLiteral("CANCEL and return to Pedigree"));
    // Set on every path, even when lblInsert is hidden, so the font fit below always has its text.
    lblInsert->setText(QStringLiteral("INSERT an existing horse"));
    // A long name: the label's font is made small enough for the whole text to show.
    for (QLabel* l : {lblAdd, lblEdit, lblInsert, lblDelete, lblFront, lblUnknown, lblCancel})
        fitFontToWidget(l, l->text());
    // The colours are applied last, after the texts and fonts are settled.
    ChangeColor();
    ChangeTextColor();
}

void ActionChooser::ChangeColor() {
    const long colour = gScreenColor;
    chart::setBackColor(this, colour);
    chart::setBackColor(Label1, colour);
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdInsert, cmdDelete, cmdFront, cmdUnknown, cmdCancel})
        chart::setBackColor(b, colour);
    for (QLabel* l : {lblAdd, lblEdit, lblInsert, lblDelete, lblFront, lblUnknown, lblCancel})
        chart::setBackColor(l, colour);
}

// Only the labels get the text colour; the buttons keep their own.
void ActionChooser::ChangeTextColor() {
    const long colour = gTextColor;
    chart::setForeColor(Label1, colour);
    for (QLabel* l : {lblAdd, lblEdit, lblInsert, lblDelete, lblFront, lblUnknown, lblCancel})
        chart::setForeColor(l, colour);
}

// txt_Click compares this flag with "Add" after the dialog closes; the other flag buttons work the
// same way.
void ActionChooser::cmdAdd_Click() {
    gAdd = QStringLiteral("Add");
    unload();
}

void ActionChooser::cmdEdit_Click() {
    gEdit = QStringLiteral("Edit");
    unload();
}

void ActionChooser::cmdInsert_Click() {
    gInsert = QStringLiteral("Insert");
    unload();
}

void ActionChooser::cmdDelete_Click() {
    gDelete = QStringLiteral("Delete");
    unload();
}

// Move does not set a flag: the main window moves gName to the front before the dialog closes. If
// there is no main window, the click only closes the dialog.
void ActionChooser::cmdFront_Click() {
    if (MainWindow* main = mainWindow())
        main->moveToFront(gName);
    unload();
}

// In txt_Click, "Yes" makes the clicked box's sire or dam link become unknown.
void ActionChooser::cmdUnknown_Click() {
    gUnknown = QStringLiteral("Yes");
    unload();
}

// Callers that see "Yes" reset it to "No" and end the click.
void ActionChooser::cmdCancel_Click() {
    gCancel = QStringLiteral("Yes");
    unload();
}

// Every button ends the dialog with Accepted, so the result code carries no choice; callers read
// the flags.
void ActionChooser::unload() {
    done(QDialog::Accepted);
}

// Leaving this empty keeps Esc from closing the dialog through QDialog's default reject.
void ActionChooser::reject() {}

// No control box: the window system's close chooses nothing either.
void ActionChooser::closeEvent(QCloseEvent* event) {
    // A spontaneous close comes from the window system and is ignored. A close() from code still
    // goes through.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

// The dialog lives only for this call, so no state remains between visits.
void showActionChooser(QWidget* parent) {
    ActionChooser chooser(parent);
    chooser.exec();
}
