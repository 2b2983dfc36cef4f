/*
 * Builds the fixed-size Print Options dialog, loads its choices from the options table, and writes
 * them back when either button is pressed. Preview then copies the choices into the global print
 * settings, unloads the dialog and shows the wait window; Close only saves and unloads. The
 * generations box looks editable, but an event filter swallows typed keys and the wheel, so its
 * value changes only by a pick from the list or by code. Portrait forces five generations and
 * disables the box, and seven generations disables colour and picture.
 */
#include "reports/PrintOptionsDialog.h"
#include "database/DbError.h"
#include "database/Records.h"
#include "platform/DesignFonts.h"
#include "platform/FitText.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "platform/Windows.h"
#include "reports/PrintNumbers.h"
#include "reports/WaitWindow.h"
#include "shared/Globals.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

const QString kName = QStringLiteral("frmPrint");
constexpr int kIndicatorRoom = 24; // the box or circle of a check box or option button, and its gap

// The options record's text fields: no value and "" both read as empty.
QString fieldText(db::Recordset& options, const QString& name) {
    const QVariant value = options.field(name);
    return value.isNull() ? QString() : value.toString();
}

// Tab and Shift+Tab, which the window moves the focus by; with Ctrl or Alt they are keys like others.
bool isFocusKey(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

template <typename Button>
Button* choice(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    // Creates a button of the given type at a fixed 2535 x 300 size, fitting its font to the
    // caption while leaving kIndicatorRoom for the box or circle.
    auto* button = new Button(caption, parent);
    button->setObjectName(name);
    button->setGeometry(units::rect(left, top, 2535, 300));
    fitFontToWidget(button, caption, 0, kIndicatorRoom);
    return button;
}

// The choices of a frame in one size, the largest at which each of them fits.
void sameFontSize(const QGroupBox* box) {
    // 100 points is only a starting bound; the result is the smallest size among the frame's
    // buttons, so 9.75 and 8.25 give 8.25 for both. A frame with no buttons is left as it is.
    qreal points = 100;
    const QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
    for (const QAbstractButton* button : buttons)
        points = qMin(points, button->font().pointSizeF());
    for (QAbstractButton* button : buttons) {
        QFont font = button->font();
        font.setPointSizeF(points);
        button->setFont(font);
    }
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                 int height) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(units::rect(left, top, width, height));
    return box;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(units::rect(left, top, 2415, 300));
    fitFontToWidget(l, caption);
    return l;
}

} // namespace

PrintOptionsDialog::PrintOptionsDialog(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Print Options"));
    setFont(fonts::msSansSerif(9.75, false));
    setFixedSize(units::size(7065, 4920));
    // The dialog is centred on the primary screen; without one it keeps its default position.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());

    lblOptions = new QLabel(QStringLiteral("Select Print Options"), this);
    lblOptions->setObjectName(QStringLiteral("lblOptions"));
    lblOptions->setFont(fonts::msSansSerif(18, true));
    lblOptions->setAlignment(Qt::AlignCenter);
    lblOptions->setGeometry(units::rect(360, 120, 6255, 495));
    // Fitted after the bold 18-point font is set, so the fit starts from that font.
    fitFontToWidget(lblOptions, lblOptions->text());

    // A line 3 pixels wide from 240 to 6720 at the height of 720.
    Line1 = new QWidget(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    // The top is one pixel above 720 so the 3-pixel line is centred there; the width is the
    // difference of the two converted ends, so each end lands where it would on its own.
    Line1->setGeometry(units::px(240), units::px(720) - 1, units::px(6720) - units::px(240), 3);
    Line1->setStyleSheet(QStringLiteral("background-color: black"));

    Frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("Print Options"), 360, 840, 2775, 1815);
    optQuality[0] = choice<QRadioButton>(Frame1, QStringLiteral("optQuality"),
                                         QStringLiteral("Normal Print Quality"), 120, 360);
    optQuality[1] = choice<QRadioButton>(Frame1, QStringLiteral("optQuality"),
                                         QStringLiteral("Enhanced Print Quality"), 120, 720);
    // Both quality buttons share the object name optQuality, so the index property tells them
    // apart.
    for (int i = 0; i < 2; ++i)
        optQuality[size_t(i)]->setProperty("index", i);
    // These are the constructor's defaults; Form_Load replaces them with the saved values when it
    // can read the database.
    optQuality[0]->setChecked(true);
    chkColor =
        choice<QCheckBox>(Frame1, QStringLiteral("chkColor"), QStringLiteral("Print In Color"), 120, 1080);
    chkColor->setChecked(true);

    frmFields =
        frame(this, QStringLiteral("frmFields"), QStringLiteral("Fields To Print"), 3840, 840, 2775, 1815);
    chkAwards = choice<QCheckBox>(frmFields, QStringLiteral("chkAwards"),
                                  QStringLiteral("Print Achievements"), 120, 360);
    chkReg = choice<QCheckBox>(frmFields, QStringLiteral("chkReg"), QStringLiteral("Print Registration #'s"),
                               120, 720);
    chkPicture = choice<QCheckBox>(frmFields, QStringLiteral("chkPicture"), QStringLiteral("Print Picture"),
                                   120, 1080);
    chkGeneral = choice<QCheckBox>(frmFields, QStringLiteral("chkGeneral"),
                                   QStringLiteral("Print General Information"), 120, 1440);
    for (QCheckBox* box : {chkAwards, chkReg, chkPicture, chkGeneral})
        box->setChecked(true);
    // Runs after every choice in both frames has been created and fitted, so each frame takes its
    // smallest fitted size.
    sameFontSize(Frame1);
    sameFontSize(frmFields);

    txtCopies = new QLineEdit(QStringLiteral("1"), this);
    txtCopies->setObjectName(QStringLiteral("txtCopies"));
    txtCopies->setGeometry(units::rect(480, 2880, 615, 360));
    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("# Of Copies"), 1200, 3000);

    cboGen = new QComboBox(this);
    cboGen->setObjectName(QStringLiteral("cboGen"));
    cboGen->setEditable(true);
    // Typed text is never added as an item; together with the key filter, this keeps the list's
    // three values as the only choices.
    cboGen->setInsertPolicy(QComboBox::NoInsert);
    cboGen->addItems({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    cboGen->setEditText(QStringLiteral("5"));
    cboGen->setGeometry(units::rect(480, 3360, 615, 360));
    cboGen->installEventFilter(this);
    // The filter is installed on the line edit too, because an editable combo box's typed keys
    // reach that inner editor.
    cboGen->lineEdit()->installEventFilter(this);
    // activated fires only when the user picks an item, not on setEditText, so Form_Load and
    // optPortrait_Click update colour and picture themselves.
    connect(cboGen, &QComboBox::activated, this, &PrintOptionsDialog::cboGen_Click);
    lblGenerations =
        label(this, QStringLiteral("lblGenerations"), QStringLiteral("# Of Generations"), 1200, 3480);

    frmOrientation =
        frame(this, QStringLiteral("frmOrientation"), QStringLiteral("Orientation"), 3840, 3120, 2775, 1215);
    picOrientation = new QLabel(frmOrientation);
    picOrientation->setObjectName(QStringLiteral("picOrientation"));
    picOrientation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picOrientation->setGeometry(units::rect(240, 360, 495, 495));
    optPortrait = new QRadioButton(QStringLiteral("Portrait"), frmOrientation);
    optPortrait->setObjectName(QStringLiteral("optPortrait"));
    optPortrait->setGeometry(units::rect(1200, 240, 1455, 300));
    optLandScape = new QRadioButton(QStringLiteral("Landscape"), frmOrientation);
    optLandScape->setObjectName(QStringLiteral("optLandScape"));
    optLandScape->setGeometry(units::rect(1200, 720, 1455, 300));
    for (QRadioButton* button : {optPortrait, optLandScape})
        fitFontToWidget(button, button->text(), 0, kIndicatorRoom);
    optLandScape->setChecked(true);
    // Landscape stays the default until Form_Load reads the saved orientation.
    showOrientationIcon(QStringLiteral("\\landscap.ico"));
    // A choice by the user; Form_Load runs the same effects itself.
    connect(optPortrait, &QRadioButton::clicked, this, &PrintOptionsDialog::optPortrait_Click);
    connect(optLandScape, &QRadioButton::clicked, this, &PrintOptionsDialog::optLandScape_Click);

    cmdPreview = new QPushButton(QStringLiteral("Preview"), this);
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    cmdPreview->setGeometry(units::rect(360, 4080, 1215, 495));
    cmdPreview->setAutoDefault(false);
    connect(cmdPreview, &QPushButton::clicked, this, &PrintOptionsDialog::cmdPreview_Click);
    // Named cmdPrint but captioned Close; it saves the choices and unloads the dialog.
    cmdPrint = new QPushButton(QStringLiteral("Close"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(units::rect(1680, 4080, 1215, 495));
    cmdPrint->setAutoDefault(false);
    connect(cmdPrint, &QPushButton::clicked, this, &PrintOptionsDialog::cmdPrint_Click);

    // Called last, because it sets every control and calls the orientation handlers, which use
    // cboGen, chkColor and chkPicture.
    Form_Load();
}

void PrintOptionsDialog::Form_Load() {
    try {
        db::Database database = records::openDatabase();
        db::Recordset options = database.openTable(records::kOptions);
        const bool normal = records::isTrue(options.field(QStringLiteral("optQuality0")));
        // When optQuality0 reads true, Normal is checked; otherwise Enhanced is.
        optQuality[normal ? 0 : 1]->setChecked(true);
        chkColor->setChecked(records::isTrue(options.field(QStringLiteral("chkColor"))));
        chkGeneral->setChecked(records::isTrue(options.field(QStringLiteral("chkGeneral"))));
        const QString copies = fieldText(options, QStringLiteral("txtCopies"));
        // A null or empty saved value falls back to "1" here and to "5" for generations; any other
        // text is shown as saved.
        txtCopies->setText(copies.isEmpty() ? QStringLiteral("1") : copies);
        const QString generations = fieldText(options, QStringLiteral("cboGen"));
        cboGen->setEditText(generations.isEmpty() ? QStringLiteral("5") : generations);
        // The test is numeric, so "7" or "7.0" disables colour and picture. It must run before the
        // orientation handlers, since the portrait handler re-enables both.
        enableColourAndPicture(!reports::isNumberEqual(cboGen->currentText(), 7));
        chkAwards->setChecked(records::isTrue(options.field(QStringLiteral("chkAwards"))));
        chkReg->setChecked(records::isTrue(options.field(QStringLiteral("chkReg"))));
        chkPicture->setChecked(records::isTrue(options.field(QStringLiteral("chkPicture"))));
        // The portrait handler overrides the saved generations with "5" and disables the box; the
        // landscape handler only re-enables the box and keeps the colour and picture state set
        // above.
        if (records::isTrue(options.field(QStringLiteral("optPortrait")))) {
            optPortrait->setChecked(true);
            optPortrait_Click();
        } else {
            optLandScape->setChecked(true);
            optLandScape_Click();
        }
        options.close();
        database.close();
    } catch (const db::DbError& e) {
        // On a database error, controls set before the failing read keep their saved values, and
        // the rest keep the constructor's defaults.
        showErrorBox(e.number(), e.description());
    }
}

void PrintOptionsDialog::SavePrint() {
    // The texts are normalised in the controls before saving, so the dialog, the record and the
    // globals read later all agree; e.g. copies "abc" become "1" and generations "8" become "5".
    txtCopies->setText(reports::copiesToSave(txtCopies->text()));
    cboGen->setEditText(reports::generationsToSave(cboGen->currentText()));

    // Database errors propagate out of SavePrint; both button handlers catch db::DbError.
    db::Database database = records::openDatabase();
    db::Recordset options = database.openTable(records::kOptions);
    options.edit();
    options.setField(QStringLiteral("optQuality0"), optQuality[0]->isChecked());
    options.setField(QStringLiteral("chkColor"), chkColor->isChecked());
    options.setField(QStringLiteral("chkGeneral"), chkGeneral->isChecked());
    options.setField(QStringLiteral("txtCopies"), txtCopies->text());
    options.setField(QStringLiteral("cboGen"), cboGen->currentText());
    options.setField(QStringLiteral("chkAwards"), chkAwards->isChecked());
    options.setField(QStringLiteral("chkReg"), chkReg->isChecked());
    options.setField(QStringLiteral("chkPicture"), chkPicture->isChecked());
    options.setField(QStringLiteral("optPortrait"), optPortrait->isChecked());
    // optLandScape is saved as the opposite of optPortrait, so exactly one of them is true.
    options.setField(QStringLiteral("optLandScape"), !optPortrait->isChecked());
    options.update();
    options.close();
    database.close();
}

void PrintOptionsDialog::cmdPreview_Click() {
    try {
        SavePrint();
    } catch (const db::DbError& e) {
        // A failed save keeps the dialog open and leaves the global print settings unchanged.
        showErrorBox(e.number(), e.description());
        return;
    }
    // Options that are on become "Y" and options that are off become empty; the orientation
    // becomes "P" or empty, which is what pedigreeTemplate tests with isEmpty.
    const auto flag = [](bool on) { return on ? QStringLiteral("Y") : QString(); };
    gPrintQuality = flag(optQuality[0]->isChecked());
    gPrintColor = flag(chkColor->isChecked());
    gPrintCopies = txtCopies->text();
    gPrintGenerations = cboGen->currentText();
    gPrintAwards = flag(chkAwards->isChecked());
    gPrintGeneral = flag(chkGeneral->isChecked());
    gPrintRegNumbers = flag(chkReg->isChecked());
    gPrintPicture = flag(chkPicture->isChecked());
    gPrintPortrait = optPortrait->isChecked() ? QStringLiteral("P") : QString();
    // All globals are set before the dialog unloads and the wait window opens.
    windows::unload(this);
    reports::showWaitWindow();
}

void PrintOptionsDialog::cmdPrint_Click() {
    try {
        SavePrint();
    } catch (const db::DbError& e) {
        // Close is the one way out that remains: the choices are lost, but the dialog must not trap the
        // user in front of the main window.
        showErrorBox(e.number(), e.description());
    }
    windows::unload(this);
}

void PrintOptionsDialog::cboGen_Click() {
    enableColourAndPicture(!reports::isNumberEqual(cboGen->currentText(), 7));
}

void PrintOptionsDialog::cboGen_KeyDown(int& KeyCode) {
    // Zero means the key is swallowed; eventFilter reads the value back and stops the event.
    KeyCode = 0;
}

void PrintOptionsDialog::cboGen_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

void PrintOptionsDialog::optPortrait_Click() {
    showOrientationIcon(QStringLiteral("\\portrait.ico"));
    cboGen->setEditText(QStringLiteral("5"));
    cboGen->setEnabled(false);
    enableColourAndPicture(true);
}

void PrintOptionsDialog::optLandScape_Click() {
    showOrientationIcon(QStringLiteral("\\landscap.ico"));
    cboGen->setEnabled(true);
}

void PrintOptionsDialog::showOrientationIcon(const QString& name) {
    // A missing or unreadable icon leaves the box empty; the choice itself still counts.
    picOrientation->setPixmap(QPixmap(settings::programFile(name)));
}

void PrintOptionsDialog::enableColourAndPicture(bool enable) {
    chkColor->setEnabled(enable);
    chkPicture->setEnabled(enable);
}

// Escape and any other rejection do nothing, so only the two buttons close the dialog.
void PrintOptionsDialog::reject() {}

// No control box: the window system's close does nothing.
void PrintOptionsDialog::closeEvent(QCloseEvent* event) {
    // Close requests from the window system are spontaneous and are ignored; a close requested
    // from code is accepted.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

bool PrintOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboGen || watched == cboGen->lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The focus keys move the focus on before the box sees a key, as anywhere else.
            if (isFocusKey(*key))
                return QDialog::eventFilter(watched, event);
            // cboGen_KeyDown always sets the code to 0, so the KeyPress branch is skipped and
            // every key except the focus keys is consumed; e.g. typing "6" changes nothing.
            int keyCode = key->key();
            cboGen_KeyDown(keyCode);
            if (keyCode != 0 && !key->text().isEmpty() && key->text().at(0).isPrint()) {
                int ascii = key->text().at(0).unicode();
                cboGen_KeyPress(ascii);
                if (ascii == 0)
                    return true;
            }
            return keyCode == 0;
        }
        if (event->type() == QEvent::Wheel)
            return true; // values come from a pick in the list
    }
    return QDialog::eventFilter(watched, event);
}

namespace reports {

void openFrmPrint(QWidget* mainWindow) {
    // Returns at once while a frmPrint window is visible, so a second one is not opened over it.
    if (const QWidget* shown = windows::find(kName); shown && shown->isVisible())
        return;
    // The QPointer becomes null if the dialog is deleted while exec runs, so the delete then does
    // nothing; otherwise it frees the dialog once exec returns.
    QPointer<PrintOptionsDialog> dialog = new PrintOptionsDialog(mainWindow);
    dialog->exec();
    delete dialog.data();
}

} // namespace reports
