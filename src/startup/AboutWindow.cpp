/*
 * Builds the About dialog at fixed design positions given in twips. After the controls are built,
 * the load step fills in the title and version and shrinks each caption's font until it fits.
 * System Info looks up the system-information program in the registry, first as a full path and
 * then as a folder to search. It starts that program, or shows a message when it cannot be found
 * or started.
 */
#include "startup/AboutWindow.h"
#include "platform/DesignFonts.h"
#include "platform/FileLookup.h"
#include "platform/FitText.h"
#include "platform/Services.h"
#include "platform/Units.h"
#include "platform/WindowHints.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVersionNumber>

namespace {

// The PATH value holds the program's full path; the location key's value holds only a folder, to
// which the program's file name is then added.
const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kSysInfoPathValue = QStringLiteral("PATH");
const QString kSysInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kSysInfoLocationValue = QStringLiteral("MSINFO");
const QString kSysInfoProgram = QStringLiteral("MSINFO32.EXE");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// The registry's query of a text value fails for values longer than its buffer.
constexpr int kValueBufferChars = 1024;

// Draws a rule as a frameless, filled frame that starts 105 twips from the left. Its width is 6945
// − 2×105 − 120 = 6615 twips. The thickness is taken in pixels, not twips.
QFrame* rule(QWidget* parent, int top, int thickness, const QColor& colour) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    line->setGeometry(units::px(105), units::px(top), units::px(6945 - 2 * 105 - 120), thickness);
    return line;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      lblTitle(new QLabel(this)), lblVersion(new QLabel(this)),
      Label1(new QLabel(this)), Line1{rule(this, 2085, 1, QColor(0x80, 0x80, 0x80)),
                                      rule(this, 2100, 2, Qt::white)},
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdSysInfo(new QPushButton(QStringLiteral("&System Info..."), this)) {
    setObjectName(QStringLiteral("frmAbout"));
    windowhints::titleBarAndCloseBox(this);
    // 6945 twips is the same dialog width that rule() subtracts its margins from.
    setFixedSize(units::size(6945, 4140));

    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(fonts::msSansSerif(24, true));
    lblTitle->setStyleSheet(QStringLiteral("color: black"));
    lblTitle->setGeometry(units::rect(120, 120, 2805, 600));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(fonts::msSansSerif(13.5, false));
    lblVersion->setGeometry(units::rect(3360, 270, 1725, 345));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fonts::msSansSerif(13.5, true, true));
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("The Leading Pedigree Management Tool"));
    Label1->setGeometry(units::rect(120, 960, 3375, 735));
    // The text is measured with word wrap, matching the label, so the slogan may take more than
    // one line inside its box.
    fitFontToWidget(Label1, Label1->text(), Qt::TextWordWrap);
    // A grey one-pixel rule with a white two-pixel rule 15 twips below it together form one
    // separator.
    Line1[0]->setObjectName(QStringLiteral("Line1_0"));
    Line1[1]->setObjectName(QStringLiteral("Line1_1"));

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(units::rect(5400, 3240, 1260, 345));
    // Enter presses OK; Esc closes the box through the dialog's reject, just as OK does.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(units::rect(5400, 3720, 1245, 345));
    // Without auto-default, giving this button focus does not make it the Enter button, so Enter
    // stays with OK.
    cmdSysInfo->setAutoDefault(false);
    // The caption is wider than the design's button holds inside its frame in the fonts here.
    QStyleOptionButton inside;
    inside.initFrom(cmdSysInfo);
    // frame is the space the style's border and padding take up: the button's width minus its
    // contents rectangle.
    const int frame =
        cmdSysInfo->width() -
        cmdSysInfo->style()->subElementRect(QStyle::SE_PushButtonContents, &inside, cmdSysInfo).width();
    // The caption is measured without its ampersand, as it is shown with the underline. The extra
    // pixel keeps the fitted text inside the frame.
    fitFontToWidget(cmdSysInfo, QStringLiteral("System Info..."), Qt::TextShowMnemonic, frame + 1);
    connect(cmdOK, &QPushButton::clicked, this, &AboutWindow::cmdOk_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &AboutWindow::cmdSysInfo_Click);

    // Called last, because it fills lblTitle and lblVersion, which must already exist.
    Form_Load();
}

void AboutWindow::Form_Load() {
    const QString title = appTitle();
    setWindowTitle(QStringLiteral("About ") + title);
    QString version = QCoreApplication::applicationVersion();
    // With no application version set, the build's BLOODLINERY_VERSION is used.
    if (version.isEmpty())
        version = QStringLiteral(BLOODLINERY_VERSION);
    // Parts the version lacks come out as 0, so "2.1" shows as "Version 2.1.0"; text that is not a
    // number shows "Version 0.0.0".
    const QVersionNumber number = QVersionNumber::fromString(version);
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(number.majorVersion())
                            .arg(number.minorVersion())
                            .arg(number.microVersion()));
    lblTitle->setText(title);
    // The title is only known here, so its fit is done after the text is set rather than in the
    // constructor.
    fitFontToWidget(lblTitle, title);
    fitFontToWidget(lblVersion, lblVersion->text());
}

void AboutWindow::cmdOk_Click() {
    // accept() ends the exec() in showAboutBox.
    accept();
}

void AboutWindow::cmdSysInfo_Click() {
    StartSysInfo();
}

void AboutWindow::StartSysInfo() {
    QString SysInfoPath;
    bool found = GetKeyValue(registry::Root::LocalMachine, kSysInfoKey, kSysInfoPathValue, SysInfoPath);
    // The location key is tried only when the PATH value could not be read.
    if (!found &&
        GetKeyValue(registry::Root::LocalMachine, kSysInfoLocationKey, kSysInfoLocationValue, SysInfoPath)) {
        // The folder's listing decides, in any letter case, as the folder would on the original system.
        const QString name = files::lookUp(SysInfoPath, kSysInfoProgram);
        if (!name.isEmpty()) {
            // Without a file name the folder alone is not a program, so found stays false and the
            // user is told it is unavailable.
            SysInfoPath = SysInfoPath + QLatin1Char('/') + name;
            found = true;
        }
    }
    // An empty command cannot be started on any system; say so without trying.
    if (!found || SysInfoPath.isEmpty() || !services().startProgram(SysInfoPath, {}))
        services().msgBox(kUnavailable, mb::OkOnly, appTitle());
}

bool AboutWindow::GetKeyValue(registry::Root KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                              QString& KeyVal) {
    const std::optional<registry::Key> key = registry::openKey(KeyRoot, KeyName, registry::kKeyAllAccess);
    if (!key) {
        KeyVal.clear();
        return false;
    }
    const std::optional<registry::Value> value = key->queryValue(SubKeyRef);
    QString text;
    // Only text values are measured against the buffer; any other type has an empty text here and
    // passes the length check.
    if (value && value->type == registry::kTypeString)
        text = value->data.toString();
    // Counting one place for the terminator, text of 1024 or more characters fails as if the value
    // were not there.
    if (!value || text.size() + 1 > kValueBufferChars) {
        KeyVal.clear();
        return false;
    }
    switch (value->type) {
    case registry::kTypeString:
        // A terminator stored with the value is removed.
        if (text.endsWith(QChar(0)))
            text.chop(1);
        KeyVal = text;
        break;
    case registry::kTypeNumber:
        // The number passes through a double to a whole number, so 3 gives "3".
        KeyVal = QString::number(qint64(value->data.toDouble()));
        break;
    default:
        break; // other types leave KeyVal as it was
    }
    // Also true for types that leave KeyVal untouched. A caller passing an empty string then gets
    // an empty path, which StartSysInfo reports as unavailable.
    return true;
}

void showAboutBox(QWidget* parent) {
    // The box lives on the stack: exec() blocks until it closes, and it is destroyed on return.
    AboutWindow box(parent);
    box.exec();
}
