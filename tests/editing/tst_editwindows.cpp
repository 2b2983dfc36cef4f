/*
 * Checks the two editing windows and the text rule their boxes share. ActionChooser offers actions
 * for a clicked chart box and records the choice in global flag strings. HorseDialog loads a
 * horse's fields from globals and returns them on OK. typed::keptText decides what a single-line
 * box keeps of a change. Each test sets the globals as the caller would, builds the window, drives
 * it with QTest keys and clicks, then checks the widgets and the globals. ScriptedServices records
 * messages and file requests and answers file pickers from a queue; ModalAnswerer handles windows
 * shown modally, and several tests use a fresh ProgramFolder register.
 */
#include "ChartTestSupport.h"
#include "ModalAnswerer.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "editing/ActionChooser.h"
#include "editing/ChartDialogs.h"
#include "editing/HorseDialog.h"
#include "platform/DataBoundList.h"
#include "platform/Pointer.h"
#include "platform/RealServices.h"
#include "platform/TypedText.h"
#include "shared/Globals.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString kUnknown = QStringLiteral("Unknown");

// isHidden is used rather than isVisible because the chooser under test is never shown, and every
// child of an unshown window reads as not visible. isHidden is true only for widgets hidden on
// their own.
template <typename W> QStringList shownNames(const QList<W*>& widgets) {
    QStringList out;
    for (const W* w : widgets) {
        if (!w->isHidden())
            out << w->objectName();
    }
    return out;
}

// The action flags, as the caller leaves them before a visit.
QStringList flags() {
    return {gAdd, gEdit, gInsert, gDelete, gUnknown, gCancel};
}

// Waits for the window to become active so that focus and key tests reach it; a timeout only logs
// a warning, and the test goes on.
void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("window not active");
}

// The line of the dialog's text box or combo box of that name.
QLineEdit* lineOf(const HorseDialog& w, const QString& control) {
    auto* target = w.findChild<QWidget*>(control);
    auto* combo = qobject_cast<QComboBox*>(target);
    return combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(target);
}
// Where the tests leave pictures of windows showing names that read as markup, for review.
QString markupShots() {
    // mkpath creates the folder when it is missing and does nothing when it exists, so every call
    // can make it.
    const QString out = QStringLiteral(PROGRAM_FOLDER "/screenshots/markup");
    QDir().mkpath(out);
    return out;
}

// Spaces in the data tag become underscores; window "chooser" with the tag "line-break tag" gives
// ".../chooser-line-break_tag.png".
QString shotName(const char* window) {
    return markupShots() + QLatin1Char('/') + QLatin1String(window) + QLatin1Char('-') +
           QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) +
           QStringLiteral(".png");
}
} // namespace

// Slots are grouped as chooser tests, horse dialog tests, then tests of names that read as markup.
class EditWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void chooserOffers_data();
    void chooserOffers();
    void chooserButtons_data();
    void chooserButtons();
    void chooserModalVisit();
    void chooserColours();

    void dialogModes_data();
    void dialogModes();
    void dialogValidation();
    void dialogEditReturnsTheEntries();
    void dialogCancel();
    void dialogPicture();
    void dialogLists_data();
    void dialogLists();
    void dialogListTextKeptAsTyped_data();
    void dialogListTextKeptAsTyped();
    void dialogListPicks();
    void dialogListRowsShowWholeTexts();
    void dialogLongListMeasuresFewRows();
    void dialogEnterActsAsTab();
    void dialogLengthLimits_data();
    void dialogLengthLimits();
    void typedTextKept_data();
    void typedTextKept();
    void dialogEntriesAsTyped_data();
    void dialogEntriesAsTyped();
    void dialogColours();

    void namesShowAsWritten_data();
    void namesShowAsWritten();
    void messagesQuoteNamesAsWritten_data();
    void messagesQuoteNamesAsWritten();
};

void EditWindowsTest::init() {
    // Every test starts from reset globals, so no row inherits flags or values from an earlier
    // one.
    resetGlobals();
}

void EditWindowsTest::cleanup() {
    // Restores the normal pointer, because dialogValidation ends with the hourglass on by design.
    pointer::normal();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void EditWindowsTest::chooserOffers_data() {
    QTest::addColumn<QString>("unknown");
    QTest::addColumn<QString>("pedClick");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("labels"); // the shown labels' texts, top to bottom
    // A box showing Unknown offers Add, Insert and Cancel whatever gPedClick says; a known
    // ancestor offers six actions; the main box (gPedClick "Yes") offers Edit, Delete and Cancel.
    const QStringList unknownBox = {QStringLiteral("cmdAdd"), QStringLiteral("cmdInsert"),
                                    QStringLiteral("cmdCancel")};
    const QStringList unknownLabels = {QStringLiteral("ADD a new horse"),
                                       QStringLiteral("INSERT an existing horse"),
                                       QStringLiteral("CANCEL and return to Pedigree")};
    QTest::newRow("box showing Unknown")
        << kUnknown << QString() << QStringLiteral("Ember") << unknownBox << unknownLabels;
    QTest::newRow("Unknown comes first, also for the main box")
        << kUnknown << QStringLiteral("Yes") << QStringLiteral("Ember") << unknownBox << unknownLabels;
    // A name with an apostrophe and double quotes must appear verbatim in every label, and
    // two-line labels keep their "\r\n".
    const QString name = QStringLiteral("O'Hara's \"Ember\"");
    QTest::newRow("ancestor box")
        << QStringLiteral("Known") << QString() << name
        << QStringList{QStringLiteral("cmdEdit"),  QStringLiteral("cmdInsert"),  QStringLiteral("cmdDelete"),
                       QStringLiteral("cmdFront"), QStringLiteral("cmdUnknown"), QStringLiteral("cmdCancel")}
        << QStringList{QStringLiteral("EDIT O'Hara's \"Ember\"\r\n(Correct a misspelling, "
                                      "Incorrect Reg. #, etc.)"),
                       QStringLiteral("INSERT an existing horse"),
                       QStringLiteral("DELETE O'Hara's \"Ember\""),
                       QStringLiteral("MOVE O'Hara's \"Ember\"\r\nto the front of the pedigree chart"),
                       QStringLiteral("Replace O'Hara's \"Ember\" with UNKNOWN"),
                       QStringLiteral("CANCEL and return to Pedigree")};
    QTest::newRow("main box")
        << QString() << QStringLiteral("Yes") << QStringLiteral("Ember")
        << QStringList{QStringLiteral("cmdEdit"), QStringLiteral("cmdDelete"), QStringLiteral("cmdCancel")}
        << QStringList{QStringLiteral("EDIT Ember\r\n(Correct a misspelling, Incorrect Reg. "
                                      "#, etc.)"),
                       QStringLiteral("DELETE Ember"), QStringLiteral("CANCEL and return to Pedigree")};
}

void EditWindowsTest::chooserOffers() {
    QFETCH(QString, unknown);
    QFETCH(QString, pedClick);
    QFETCH(QString, name);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, labels);
    gUnknown = unknown;
    gPedClick = pedClick;
    gName = name;
    ActionChooser w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Edit Pedigree"));
    QCOMPARE(shownNames<QPushButton>(
                 {w.cmdAdd, w.cmdEdit, w.cmdInsert, w.cmdDelete, w.cmdFront, w.cmdUnknown, w.cmdCancel}),
             buttons);
    QStringList shown;
    for (const QLabel* l :
         {w.lblAdd, w.lblEdit, w.lblInsert, w.lblDelete, w.lblFront, w.lblUnknown, w.lblCancel}) {
        if (!l->isHidden())
            shown << l->text();
    }
    QCOMPARE(shown, labels);
    // Add and Edit share one place: only one of them shows.
    QCOMPARE(w.cmdAdd->geometry(), w.cmdEdit->geometry());
}

void EditWindowsTest::chooserButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("after"); // gAdd, gEdit, gInsert, gDelete, gUnknown, gCancel
    // gUnknown starts as "Known" in every row. The Unknown button replaces it with "Yes", Cancel
    // sets gCancel to "Yes", each other button sets only its own flag, and Move sets none.
    const QString known = QStringLiteral("Known");
    QTest::newRow("Add") << QStringLiteral("cmdAdd")
                         << QStringList{
                                QStringLiteral("Add"), QString(), QString(), QString(), known, QString()};
    QTest::newRow("Edit") << QStringLiteral("cmdEdit")
                          << QStringList{QString(), QStringLiteral("Edit"), QString(), QString(), known,
                                         QString()};
    QTest::newRow("Insert") << QStringLiteral("cmdInsert")
                            << QStringList{QString(), QString(), QStringLiteral("Insert"),
                                           QString(), known,     QString()};
    QTest::newRow("Delete") << QStringLiteral("cmdDelete")
                            << QStringList{QString(), QString(), QString(), QStringLiteral("Delete"),
                                           known,     QString()};
    QTest::newRow("Unknown") << QStringLiteral("cmdUnknown")
                             << QStringList{QString(), QString(), QString(), QString(), QStringLiteral("Yes"),
                                            QString()};
    QTest::newRow("Cancel") << QStringLiteral("cmdCancel")
                            << QStringList{QString(), QString(), QString(),
                                           QString(), known,     QStringLiteral("Yes")};
    QTest::newRow("Move sets no flag")
        << QStringLiteral("cmdFront")
        << QStringList{QString(), QString(), QString(), QString(), known, QString()};
}

void EditWindowsTest::chooserButtons() {
    QFETCH(QString, button);
    QFETCH(QStringList, after);
    gUnknown = QStringLiteral("Known");
    gName = QStringLiteral("Ember");
    ActionChooser w;
    showActive(&w);
    auto* b = w.findChild<QPushButton*>(button);
    QVERIFY(b);
    // An "Unknown" box's Add is tested on the same window: the button is clicked whether shown or not.
    b->show();
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(flags(), after);
    // Every button, Cancel included, hides the chooser with an Accepted result; the caller tells
    // the choices apart by the flags.
    QVERIFY(w.isHidden());
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

// Shown modally, Enter and Esc choose nothing; a button closes it and the caller goes on.
void EditWindowsTest::chooserModalVisit() {
    gUnknown = QStringLiteral("Known");
    gName = QStringLiteral("Ember");
    bool stayedOpen = false;
    // Runs for each modal window; anything that is not the chooser is ignored.
    ModalAnswerer answer([&](QWidget* modal) {
        auto* chooser = qobject_cast<ActionChooser*>(modal);
        if (!chooser)
            return;
        chooser->cmdEdit->setFocus();
        QTest::keyClick(chooser->cmdEdit, Qt::Key_Return);
        QTest::keyClick(chooser, Qt::Key_Escape);
        // Captured before the Delete click closes the chooser: still visible, and every flag as it
        // started.
        stayedOpen =
            chooser->isVisible() &&
            flags() ==
                QStringList{QString(), QString(), QString(), QString(), QStringLiteral("Known"), QString()};
        QTest::mouseClick(chooser->cmdDelete, Qt::LeftButton);
    });
    // Returns only once the answerer's Delete click has closed the modal chooser.
    showActionChooser();
    QVERIFY(stayedOpen);
    QCOMPARE(gDelete, QStringLiteral("Delete"));
    QCOMPARE(gEdit, QString());
}

void EditWindowsTest::chooserColours() {
    // The colours are read low byte first: 0x0000FF must come out as QColor(0xFF, 0, 0), red,
    // while 0x00FF00 stays green.
    gScreenColor = 0x00FF00; // green
    gTextColor = 0x0000FF;   // red
    ActionChooser w;
    const QColor green(0, 0xFF, 0), red(0xFF, 0, 0);
    QCOMPARE(w.palette().color(QPalette::Window), green);
    QCOMPARE(w.Label1->palette().color(QPalette::Window), green);
    QCOMPARE(w.Label1->palette().color(QPalette::WindowText), red);
    for (const QLabel* l :
         {w.lblAdd, w.lblEdit, w.lblInsert, w.lblDelete, w.lblFront, w.lblUnknown, w.lblCancel}) {
        QCOMPARE(l->palette().color(QPalette::Window), green);
        QCOMPARE(l->palette().color(QPalette::WindowText), red);
    }
    for (const QPushButton* b : {w.cmdAdd, w.cmdEdit, w.cmdCancel}) {
        QCOMPARE(b->palette().color(QPalette::Button), green);
        // Buttons take the screen colour as their face, but their text never takes the text
        // colour.
        QVERIFY(b->palette().color(QPalette::ButtonText) != red);
    }
}

void EditWindowsTest::dialogModes_data() {
    QTest::addColumn<QString>("add");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("nu");
    QTest::addColumn<QString>("sireDam");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    // The sex column reads "stallion / mare", each part being "enabled" or "disabled" with "
    // checked" added when selected; an empty value means both options are hidden, as in edit mode.
    QTest::addColumn<QString>("sex"); // options: "" hidden; else stallion and mare as shown/enabled/checked
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reg");
    QTest::addColumn<QString>("breed");
    QTest::addColumn<QString>("picture");
    QTest::newRow("add a sire") << QStringLiteral("Add") << QString() << QString() << QString()
                                << QStringLiteral("Add New Horse")
                                << QStringLiteral("Add Foal's Sire's Information")
                                << QStringLiteral("enabled checked / disabled") << QString() << QString()
                                << kUnknown << QString();
    QTest::newRow("add a dam") << QStringLiteral("Add") << QString() << QString() << QStringLiteral("Dam")
                               << QStringLiteral("Add New Horse")
                               << QStringLiteral("Add Foal's Dam's Information")
                               << QStringLiteral("disabled / enabled checked") << QString() << QString()
                               << kUnknown << QString();
    QTest::newRow("edit") << QString() << QStringLiteral("Edit") << QString() << QString()
                          << QStringLiteral("Edit A Horse") << QStringLiteral("Edit Foal's Information")
                          << QString() << QStringLiteral("Foal") << QStringLiteral("F-1")
                          << QStringLiteral("Morgan") << QStringLiteral("/pictures/old.jpg");
    QTest::newRow("add a new horse") << QString() << QString() << QStringLiteral("New") << QString()
                                     << QStringLiteral("Add A New Horse") << QStringLiteral("Add A New Horse")
                                     << QStringLiteral("enabled / enabled") << QString() << QString()
                                     << kUnknown << QString();
}

void EditWindowsTest::dialogModes() {
    QFETCH(QString, add);
    QFETCH(QString, edit);
    QFETCH(QString, nu);
    QFETCH(QString, sireDam);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, sex);
    QFETCH(QString, name);
    QFETCH(QString, reg);
    QFETCH(QString, breed);
    QFETCH(QString, picture);
    gAdd = add;
    gEdit = edit;
    gNew = nu;
    gAddSireDam = sireDam;
    gSubjectName = QStringLiteral("Foal");
    // What an earlier edit left behind; only an edit shows it.
    gRegOld = QStringLiteral("F-1");
    gBreed = QStringLiteral("Morgan");
    gAwards = QStringLiteral("Won\r\nWon again");
    gPictureOld = QStringLiteral("/pictures/old.jpg");
    HorseDialog w;
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.lblTitle->text(), title);
    // Example: an enabled, checked option gives "enabled checked", and a disabled one gives
    // "disabled".
    auto state = [](const QRadioButton* o) {
        return QString::fromLatin1(o->isEnabled() ? "enabled" : "disabled") +
               QString::fromLatin1(o->isChecked() ? " checked" : "");
    };
    QCOMPARE(w.optStallion->isHidden(), sex.isEmpty());
    QCOMPARE(w.optMare->isHidden(), sex.isEmpty());
    if (!sex.isEmpty())
        QCOMPARE(state(w.optStallion) + QStringLiteral(" / ") + state(w.optMare), sex);
    QCOMPARE(w.txtName->text(), name);
    QCOMPARE(w.txtReg->text(), reg);
    QCOMPARE(w.cboBreed->currentText(), breed);
    // gOwner is left as init reset it, so edit mode shows it empty, while the other modes fill the
    // owner with Unknown.
    QCOMPARE(w.cboOwner->currentText(), edit.isEmpty() ? kUnknown : QString());
    // The stored "\r\n" appears as "\n" in the plain-text box.
    QCOMPARE(w.txtAwards->toPlainText(), edit.isEmpty() ? QString() : QStringLiteral("Won\nWon again"));
    QCOMPARE(w.txtPicture->text(), picture);
    // The picture box is never typed into; only the picture buttons change it.
    QVERIFY(!w.txtPicture->isEnabled());
}

// OK checks the name, then the sex; an empty registration number becomes "Unknown" on the way.
void EditWindowsTest::dialogValidation() {
    ScriptedServices scripted;
    gNew = QStringLiteral("New");
    HorseDialog w;
    showActive(&w);
    // The name box has focus on opening, and gets it back after the missing-name message.
    QCOMPARE(QApplication::focusWidget(), w.txtName);

    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text, QStringLiteral("You must enter a horse's name"));
    QCOMPARE(scripted.messages[0].style, 0);
    QCOMPARE(scripted.messages[0].title, QStringLiteral("No Name Entered"));
    QVERIFY(w.isVisible());
    QCOMPARE(QApplication::focusWidget(), w.txtName);

    QTest::keyClicks(w.txtName, QStringLiteral("Ember"));
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    QCOMPARE(scripted.messages.size(), 2);
    QCOMPARE(scripted.messages[1].text, QStringLiteral("You must enter a sex."));
    QCOMPARE(scripted.messages[1].style, 0);
    QCOMPARE(scripted.messages[1].title, QStringLiteral("No Sex Entered"));
    // The empty registration number became Unknown during this second OK, even though the sex
    // check then stopped the dialog.
    QCOMPARE(w.txtReg->text(), kUnknown);
    QVERIFY(w.isVisible());
    QCOMPARE(QApplication::focusWidget(), w.optStallion);
    // A refused OK returns nothing: gName stays empty.
    QCOMPARE(gName, QString());

    QTest::mouseClick(w.optMare, Qt::LeftButton);
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    QCOMPARE(scripted.messages.size(), 2);
    QVERIFY(w.isHidden());
    QCOMPARE(gName, QStringLiteral("Ember"));
    QCOMPARE(gSex, QStringLiteral("Dam"));
    QCOMPARE(gReg, kUnknown);
    QCOMPARE(gRegNew, kUnknown);
    // Every field left empty in a new horse is returned as Unknown.
    for (const QString* value :
         {&gBreed, &gColor, &gOwner, &gHeight, &gMarkings, &gBirthdate, &gNickname, &gAwards, &gPicture})
        QCOMPARE(*value, kUnknown);
    QVERIFY(pointer::isHourglass()); // the caller ends it
}

void EditWindowsTest::dialogEditReturnsTheEntries() {
    ScriptedServices scripted;
    gEdit = QStringLiteral("Edit");
    gSubjectName = QStringLiteral("Foal");
    gRegOld = QStringLiteral("F-1");
    gBreed = QStringLiteral("Morgan");
    gColor = QStringLiteral("Bay");
    gOwner = QStringLiteral("Ann Lee");
    gHeight = QStringLiteral("15 hh");
    gMarkings = QStringLiteral("Star");
    gBirthdate = QStringLiteral("2001");
    gNickname = QStringLiteral("Fo");
    gAwards = QStringLiteral("Won\r\nWon again");
    gPicture = gPictureOld = QStringLiteral("/pictures/foal.jpg");
    gSex = QStringLiteral("left from before");
    HorseDialog w;
    showActive(&w);
    // In edit mode a name of only blanks passes and comes back exactly as entered, with no
    // message.
    w.txtName->setText(QStringLiteral("   "));
    w.txtColor->clear();
    w.cboBreed->setEditText(QStringLiteral("Fjord Cross"));
    QCOMPARE(w.txtAwards->toPlainText(), QStringLiteral("Won\nWon again"));
    w.txtAwards->setFocus();
    // Ctrl+End moves to the end of the awards, so Return starts a new line after "Won again".
    QTest::keyClick(w.txtAwards, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.txtAwards, Qt::Key_Return);
    QTest::keyClicks(w.txtAwards, QStringLiteral("Best"));

    QTest::mouseClick(w.cmdOk, Qt::LeftButton);

    QCOMPARE(scripted.messages.size(), 0);
    QVERIFY(w.isHidden());
    QCOMPARE(gName, QStringLiteral("   "));
    // Edit mode returns the loaded registration number in gReg and gRegNew, and leaves gSex as it
    // found it.
    QCOMPARE(gReg, QStringLiteral("F-1"));
    QCOMPARE(gRegNew, QStringLiteral("F-1"));
    QCOMPARE(gSex, QStringLiteral("left from before"));
    // The cleared colour comes back as Unknown, and the awards' "\n" line breaks come back as
    // "\r\n".
    QCOMPARE(
        (QStringList{gBreed, gColor, gOwner, gHeight, gMarkings, gBirthdate, gNickname, gAwards, gPicture}),
        (QStringList{QStringLiteral("Fjord Cross"), kUnknown, QStringLiteral("Ann Lee"),
                     QStringLiteral("15 hh"), QStringLiteral("Star"), QStringLiteral("2001"),
                     QStringLiteral("Fo"), QStringLiteral("Won\r\nWon again\r\nBest"),
                     QStringLiteral("/pictures/foal.jpg")}));
}

void EditWindowsTest::dialogCancel() {
    gNew = QStringLiteral("New");
    gName = QStringLiteral("kept");
    HorseDialog w;
    showActive(&w);
    QTest::keyClicks(w.txtName, QStringLiteral("Ember"));
    // A name was typed, yet Cancel returns none of it: gName and gBreed keep their values and only
    // gCancel is set.
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    QVERIFY(w.isHidden());
    QCOMPARE(gCancel, QStringLiteral("Yes"));
    QCOMPARE(gName, QStringLiteral("kept"));
    QCOMPARE(gBreed, QString());
}

void EditWindowsTest::dialogPicture() {
    ScriptedServices scripted;
    gEdit = QStringLiteral("Edit");
    gSubjectName = QStringLiteral("Foal");
    gPicture = gPictureOld = QStringLiteral("/pictures/foal.jpg");
    HorseDialog w;
    showActive(&w);
    QCOMPARE(w.txtPicture->text(), QStringLiteral("/pictures/foal.jpg"));

    // Cancelled before anything was chosen in this visit: the picture is gone.
    scripted.fileNames.enqueue(std::nullopt);
    QTest::mouseClick(w.cmdPicture, Qt::LeftButton);
    QCOMPARE(scripted.fileRequests.size(), 1);
    QCOMPARE(scripted.fileRequests[0].title, QStringLiteral("Select A Picture"));
    // The request's title and filter text are compared exactly.
    QCOMPARE(scripted.fileRequests[0].filter,
             QStringLiteral("(*.bmp;*.ico;*.jpg;*.gif;*.wmf) (*.bmp *.ico *.jpg *.gif *.wmf)"));
    QCOMPARE(scripted.messages.size(), 0);
    QCOMPARE(w.txtPicture->text(), QString());
    QCOMPARE(gPicture, QString());

    scripted.fileNames.enqueue(QStringLiteral("/pictures/new.jpg"));
    QTest::mouseClick(w.cmdPicture, Qt::LeftButton);
    QCOMPARE(w.txtPicture->text(), QStringLiteral("/pictures/new.jpg"));
    QCOMPARE(gPicture, QStringLiteral("/pictures/new.jpg"));
    // A cancel after a choice made in this visit keeps that choice, unlike the first cancel above.
    scripted.fileNames.enqueue(std::nullopt);
    QTest::mouseClick(w.cmdPicture, Qt::LeftButton);
    QCOMPARE(gPicture, QStringLiteral("/pictures/new.jpg"));
    QVERIFY(!pointer::isHourglass());

    // Delete Picture clears both the box and gPicture; OK then returns the empty picture as
    // Unknown.
    QTest::mouseClick(w.cmdDeletePicture, Qt::LeftButton);
    QCOMPARE(w.txtPicture->text(), QString());
    QCOMPARE(gPicture, QString());
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    QVERIFY(w.isHidden());
    QCOMPARE(gPicture, kUnknown);
}

// Each drop-down adds what the register holds and the list lacks: breeds in the order of names, a
// letter with a diacritic among its base letters and letter case counting as a difference; owners at
// the end, in the order of the query.
void EditWindowsTest::dialogLists_data() {
    // Both rows must give the same lists, with or without the breed and owner indexes.
    QTest::addColumn<bool>("indexed");
    QTest::newRow("indexes on breed and owner") << true;
    QTest::newRow("a file without them") << false;
}

void EditWindowsTest::dialogLists() {
    QFETCH(bool, indexed);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("dialog_lists.sql")});
    if (!indexed)
        runSql(folder.databasePath(), "DROP INDEX PedigreeBreed; DROP INDEX PedigreeOwner");
    gDatabasePath = folder.databasePath();
    ScriptedServices scripted;
    gNew = QStringLiteral("New");
    HorseDialog w;
    showActive(&w);
    const QStringList breeds = {QString::fromUtf8("Ägyptischer Araber"),
                                QStringLiteral("American Paint Horse"),
                                QStringLiteral("Appaloosa"),
                                QStringLiteral("Appaloosa Cross"),
                                QStringLiteral("Arabian"),
                                QStringLiteral("arabian"),
                                QStringLiteral("Icelandic"),
                                QStringLiteral("Miniature"),
                                QStringLiteral("Morgan"),
                                QStringLiteral("Norwegian Fjord"),
                                QStringLiteral("Peruvian Paso"),
                                QStringLiteral("Pinto"),
                                QStringLiteral("Quarter Horse"),
                                QStringLiteral("Tennessee Walking Horse"),
                                QStringLiteral("Thoroughbred")};
    // Text set before the list opens must survive each opening of the list.
    w.cboBreed->setEditText(QStringLiteral("Mule"));
    // A second opening must add nothing, so the lists hold no duplicates.
    for (int visit = 0; visit < 2; ++visit) {
        w.cboBreed->showPopup();
        w.cboBreed->hidePopup();
        QCOMPARE(items(w.cboBreed), breeds);
        QCOMPARE(w.cboBreed->currentText(), QStringLiteral("Mule"));

        w.cboOwner->showPopup();
        w.cboOwner->hidePopup();
        // In the order of the owners' index, which the query reads.
        QCOMPARE(items(w.cboOwner), (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bo Ek"),
                                                 QStringLiteral("Zed Farm")}));
        QCOMPARE(w.cboOwner->currentText(), kUnknown);
    }
    QCOMPARE(scripted.messages.size(), 0);

    // A register that cannot be read: the error is shown and the list keeps what it holds.
    QFile::remove(folder.databasePath());
    w.cboOwner->showPopup();
    w.cboOwner->hidePopup();
    QCOMPARE(scripted.messages.size(), 1);
    QVERIFY(scripted.messages[0].text.startsWith(QLatin1String("3024")));
    QCOMPARE(items(w.cboOwner).size(), 3);
}

// A breed or owner typed in is returned as typed: no entry of the list that it begins, or that differs
// from it in letter case, takes its place, however the user leaves the box.
void EditWindowsTest::dialogListTextKeptAsTyped_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");
    // Tab, Enter and OK for each of the three prefix cases give nine rows; four letter-case rows
    // follow.
    for (const char* leave : {"Tab", "Enter", "OK"}) {
        QTest::addRow("breed prefix, list never opened, by %s", leave)
            << "cboBreed" << false << "Arab" << leave;
        QTest::addRow("breed prefix, list opened, by %s", leave) << "cboBreed" << true << "Pint" << leave;
        QTest::addRow("owner prefix, list opened, by %s", leave) << "cboOwner" << true << "Bo" << leave;
    }
    QTest::newRow("breed in other letter case, by Tab") << "cboBreed" << true << "ARABIAN"
                                                        << "Tab";
    QTest::newRow("breed of a stored one's letters in lower case, by Tab") << "cboBreed" << false << "morgan"
                                                                           << "Tab";
    QTest::newRow("owner in other letter case, by Enter") << "cboOwner" << true << "bo ek"
                                                          << "Enter";
    QTest::newRow("owner in other letter case, by OK") << "cboOwner" << true << "ZED FARM"
                                                       << "OK";
}

void EditWindowsTest::dialogListTextKeptAsTyped() {
    QFETCH(QString, control);
    QFETCH(bool, opened);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("dialog_lists.sql")});
    gDatabasePath = folder.databasePath();
    ScriptedServices scripted;
    gNew = QStringLiteral("New");
    HorseDialog w;
    showActive(&w);
    // A name and a sex make OK pass validation, so the test reaches the returned breed or owner.
    w.txtName->setText(QStringLiteral("Wren"));
    w.optStallion->setChecked(true);
    auto* combo = w.findChild<QComboBox*>(control);
    QVERIFY(combo);
    // Opening the list first loads its entries, so they are present when the text is typed.
    if (opened) {
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        combo->hidePopup();
    }
    combo->setFocus();
    QLineEdit* edit = combo->lineEdit();
    // Selecting everything first makes the typed text replace what the box showed.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    if (leave == QLatin1String("Tab"))
        QTest::keyClick(edit, Qt::Key_Tab);
    else if (leave == QLatin1String("Enter"))
        QTest::keyClick(edit, Qt::Key_Return);
    // With OK the click itself takes focus away, so the focus and text checks apply only to Tab
    // and Enter.
    if (leave != QLatin1String("OK")) {
        QVERIFY(!combo->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(combo->currentText(), typed);
    }
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(control == QLatin1String("cboBreed") ? gBreed : gOwner, typed);
    QCOMPARE(scripted.messages.size(), 0);
}

// A row chosen in the open list, by the mouse or by the keys, is what the box returns.
void EditWindowsTest::dialogListPicks() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("dialog_lists.sql")});
    gDatabasePath = folder.databasePath();
    ScriptedServices scripted;
    gNew = QStringLiteral("New");
    HorseDialog w;
    showActive(&w);
    w.txtName->setText(QStringLiteral("Wren"));
    w.optStallion->setChecked(true);

    // The owner by the keys: the first row, then the next, taken by Enter.
    w.cboOwner->setFocus();
    w.cboOwner->showPopup();
    QAbstractItemView* owners = w.cboOwner->view();
    QTRY_VERIFY(owners->isVisible());
    // Starting from row 0, Down moves to row 1 and Return takes it: the second of the three owners
    // listed in dialogLists.
    owners->setCurrentIndex(w.cboOwner->model()->index(0, 0));
    QTest::keyClick(owners, Qt::Key_Down);
    QTest::keyClick(owners, Qt::Key_Return);
    QTRY_VERIFY(!owners->isVisible());
    QCOMPARE(w.cboOwner->currentText(), QStringLiteral("Bo Ek"));

    // The breed by the mouse.
    w.cboBreed->showPopup();
    QAbstractItemView* breeds = w.cboBreed->view();
    QTRY_VERIFY(breeds->isVisible());
    // Morgan's row is looked up among the items and scrolled into view, so its centre is on screen
    // to be clicked.
    const QModelIndex morgan =
        w.cboBreed->model()->index(int(items(w.cboBreed).indexOf(QStringLiteral("Morgan"))), 0);
    breeds->scrollTo(morgan);
    QTest::mouseClick(breeds->viewport(), Qt::LeftButton, Qt::NoModifier,
                      breeds->visualRect(morgan).center());
    QTRY_VERIFY(!breeds->isVisible());
    QCOMPARE(w.cboBreed->currentText(), QStringLiteral("Morgan"));

    // OK's handler is called directly; what it returns is the two picks made above.
    w.cmdOk_Click();
    QCOMPARE(gOwner, QStringLiteral("Bo Ek"));
    QCOMPARE(gBreed, QStringLiteral("Morgan"));
}

// Stored owners and breeds of every kind, also one with a line break from an older file: each row of
// a list shows its whole text on one line, as the box shows it, in a row as tall as that line needs,
// and a pick gives the stored text whole.
void EditWindowsTest::dialogListRowsShowWholeTexts() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("dialog_lists.sql")});
    // Wide Latin letters, other scripts, stacked combining marks, and one value with a "\r\n"
    // break.
    const QStringList values = {
        QStringLiteral("WWWWWWWW MMMMMMMM QQQQQ"),
        QString::fromUtf8("\xF0\x9F\x90\x8E Hoofbeat Farm"),
        QString::fromUtf8("雪風牧場"),
        QString::fromUtf8("مزرعة الخيول"),
        QString::fromUtf8("अश्व फार्म"),
        QString::fromUtf8("Ÿ\u0308\u0323 Ødegård"),
        QStringLiteral("Two\r\nLines"),
    };
    // Each value is inserted as both the breed and the Owner of its own horse, H1 to H7, so it
    // appears in both lists.
    int n = 0;
    for (const QString& value : values)
        runSql(folder.databasePath(),
               QStringLiteral("INSERT INTO Pedigree (prodogy, sire, dam, breed, Owner) "
                              "VALUES ('H%1', 'Unknown', 'Unknown', '%2', '%2')")
                   .arg(++n)
                   .arg(value));
    gDatabasePath = folder.databasePath();
    ScriptedServices scripted;
    gNew = QStringLiteral("New");
    HorseDialog w;
    showActive(&w);
    for (QComboBox* combo : {static_cast<QComboBox*>(w.cboOwner), static_cast<QComboBox*>(w.cboBreed)}) {
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        // The option is initialised from the view, so the delegate's size hint is the height that
        // view would need.
        QStyleOptionViewItem option;
        option.initFrom(view);
        QStringList texts;
        for (int row = 0; row < combo->count(); ++row) {
            const QModelIndex index = combo->model()->index(row, 0);
            const QString shown = index.data(Qt::DisplayRole).toString();
            texts << combo->itemText(row);
            QVERIFY2(!shown.contains(QLatin1Char('\n')) && !shown.contains(QLatin1Char('\r')),
                     qPrintable(shown));
            // Each row must be at least as tall as its delegate asks, so no text is clipped.
            QVERIFY2(view->visualRect(index).height() >=
                         view->itemDelegate()->sizeHint(option, index).height(),
                     qPrintable(shown));
            // The display text shows each of "\r" and "\n" as a blank, which gives two blanks,
            // while the item keeps the stored text.
            if (combo->itemText(row) == QLatin1String("Two\r\nLines"))
                QCOMPARE(shown, QStringLiteral("Two  Lines"));
        }
        // Each stored value appears exactly once among the list's items.
        for (const QString& value : values)
            QCOMPARE(texts.count(value), 1);
        QDir().mkpath(QStringLiteral(PROGRAM_FOLDER "/screenshots/editing"));
        view->window()->grab().save(QStringLiteral(PROGRAM_FOLDER "/screenshots/editing/") +
                                    combo->objectName() + QStringLiteral("-list.png"));

        // Clicking the two-line row must set the box to the stored text with its "\r\n" intact.
        const int row = int(texts.indexOf(QStringLiteral("Two\r\nLines")));
        view->scrollTo(combo->model()->index(row, 0));
        const QRect at = view->visualRect(combo->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(combo->currentText(), QStringLiteral("Two\r\nLines"));
    }
    w.txtName->setText(QStringLiteral("Picked"));
    w.optStallion->setChecked(true);
    w.cmdOk_Click();
    QCOMPARE(gOwner, QStringLiteral("Two\r\nLines"));
    QCOMPARE(gBreed, QStringLiteral("Two\r\nLines"));
    QCOMPARE(scripted.messages.size(), 0);
}

// A long list lays out without measuring each of its rows, so that it shows at once.
void EditWindowsTest::dialogLongListMeasuresFewRows() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    QStringList inserts;
    // arg pads i to four digits with zeros: i = 7 gives "Owner 0007", so the 3000 names run from
    // "Owner 0000" to "Owner 2999".
    for (int i = 0; i < 3000; ++i)
        inserts
            << QStringLiteral("('H%1', 'Unknown', 'Unknown', 'Owner %1')").arg(i, 4, 10, QLatin1Char('0'));
    // One INSERT statement holds all 3000 rows.
    runSql(folder.databasePath(),
           QStringLiteral("INSERT INTO Pedigree (prodogy, sire, dam, Owner) VALUES ") + inserts.join(','));
    gDatabasePath = folder.databasePath();
    ScriptedServices scripted;
    gNew = QStringLiteral("New");
    HorseDialog w;
    showActive(&w);

    // The list's own drawing, counting the rows it is asked to measure.
    class CountingDelegate : public QItemDelegate {
    public:
        using QItemDelegate::QItemDelegate;
        // Mutable, because sizeHint is const yet has to count its calls.
        mutable int measured = 0;
        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
            ++measured;
            return QItemDelegate::sizeHint(option, index);
        }
    };
    // The delegate is parented to the combo box, which therefore owns it.
    auto* counting = new CountingDelegate(w.cboOwner);
    w.cboOwner->setItemDelegate(counting);
    w.cboOwner->showPopup();
    QTRY_VERIFY(w.cboOwner->view()->isVisible());
    // Lets the popup's layout run before the count is read.
    QCoreApplication::processEvents();
    QCOMPARE(w.cboOwner->count(), 3000);
    QCOMPARE(w.cboOwner->itemText(2999), QStringLiteral("Owner 2999"));
    // Fewer than 100 size hints for 3000 rows means the rows are not measured one by one.
    QVERIFY2(counting->measured < 100, qPrintable(QString::number(counting->measured)));
    w.cboOwner->hidePopup();
}

void EditWindowsTest::dialogEnterActsAsTab() {
    gNew = QStringLiteral("New");
    HorseDialog w;
    showActive(&w);
    QCOMPARE(QApplication::focusWidget(), w.txtName);
    QTest::keyClick(w.txtName, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.txtReg);
    // Enter, the keypad key, moves on like Return; focus may land on the breed combo box itself or
    // on its line edit.
    QTest::keyClick(w.txtReg, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget()->parentWidget() == w.cboBreed ||
                 QApplication::focusWidget() == w.cboBreed,
             true);

    // On OK, Enter moves on and never presses it.
    w.cmdOk->setFocus();
    QTest::keyClick(w.cmdOk, Qt::Key_Return);
    QVERIFY(w.isVisible());
    // Cancel follows OK in the tab order, and the dialog stays open.
    QCOMPARE(QApplication::focusWidget(), w.cmdCancel);

    w.txtAwards->setFocus();
    // varNotes records the awards box gaining and losing focus.
    QCOMPARE(w.varNotes, QStringLiteral("GotFocus"));
    QTest::keyClicks(w.txtAwards, QStringLiteral("Won"));
    // In the awards box Return starts a new line and focus stays put; leaving the box restores
    // Return as a move on.
    QTest::keyClick(w.txtAwards, Qt::Key_Return);
    QTest::keyClicks(w.txtAwards, QStringLiteral("Won again"));
    QCOMPARE(w.txtAwards->toPlainText(), QStringLiteral("Won\nWon again"));
    QCOMPARE(QApplication::focusWidget(), w.txtAwards);
    w.txtName->setFocus();
    QCOMPARE(w.varNotes, QStringLiteral("LostFocus"));
    QTest::keyClick(w.txtName, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.txtReg);
}

void EditWindowsTest::dialogLengthLimits_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("most");
    QTest::newRow("name") << QStringLiteral("txtName") << 30;
    QTest::newRow("registration") << QStringLiteral("txtReg") << 20;
    QTest::newRow("colour") << QStringLiteral("txtColor") << 30;
    QTest::newRow("height") << QStringLiteral("txtHeight") << 30;
    QTest::newRow("markings") << QStringLiteral("txtMarkings") << 30;
    QTest::newRow("birth date") << QStringLiteral("txtBirthdate") << 15;
    QTest::newRow("nickname") << QStringLiteral("txtNickName") << 30;
    QTest::newRow("breed") << QStringLiteral("cboBreed") << 60;
    QTest::newRow("owner") << QStringLiteral("cboOwner") << 60;
}

void EditWindowsTest::dialogLengthLimits() {
    QFETCH(QString, control);
    QFETCH(int, most);
    gNew = QStringLiteral("New");
    HorseDialog w;
    showActive(&w);
    QLineEdit* edit = lineOf(w, control);
    QVERIFY(edit);
    edit->clear();
    // Sixty characters is the largest limit, so every box ends at exactly its own limit.
    QTest::keyClicks(edit, QString(60, QLatin1Char('x')));
    QCOMPARE(edit->text().size(), most);
}

// What a single-line entry keeps of a change: control characters never, line breaks and tabs as blanks;
// at most the limit of characters as the user sees them, never half of one; what stood there before,
// whole.
void EditWindowsTest::typedTextKept_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The columns are the text before a change, the text after it, the limit, the text kept, and
    // where the cursor is placed. A limit of 0 sets no limit: "lines pasted" keeps 32 characters.
    // Cursor positions count UTF-16 units.
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("cursor");
    const QString w29(29, QLatin1Char('W'));
    const QString w30(30, QLatin1Char('W'));
    const QString horse = QStringLiteral("\U0001F40E");
    QTest::newRow("typing within the limit") << "Wre"
                                             << "Wren" << 30 << "Wren" << 4;
    QTest::newRow("tab typed") << "Ab"
                               << "A\tb" << 30 << "A b" << 2;
    QTest::newRow("lines pasted") << ""
                                  << "Line one\r\nLine two\nLine three\rEnd" << 0
                                  << "Line one Line two Line three End" << 32;
    QTest::newRow("NUL and bell dropped")
        << "Ab" << QStringLiteral("Ab") + QChar(0) + QStringLiteral("\ac") << 30 << "Abc" << 3;
    QTest::newRow("line separator") << "" << QStringLiteral("Star\u2028Dust") << 30 << "Star Dust" << 9;
    // 29 letters plus the horse makes 30 characters; the cursor sits at 31 because the horse takes
    // two units.
    QTest::newRow("emoji at the limit") << w29 << w29 + horse << 30 << w29 + horse << 31;
    QTest::newRow("emoji beyond the limit") << w30 << w30 + horse << 30 << w30 << 30;
    // The flag counts as one character but four units: 29 + 4 = 33.
    QTest::newRow("flag of two code points is one character")
        << w29 << w29 + QStringLiteral("\U0001F1EB\U0001F1F7") << 30
        << w29 + QStringLiteral("\U0001F1EB\U0001F1F7") << 33;
    // 28 letters, the joined family as one character, and "x" make 30 characters; the family takes
    // eight units (three pairs and two joiners), so 28 + 8 + 1 = 37.
    QTest::newRow("family of joined emoji is one character")
        << QString(28, QLatin1Char('W'))
        << QString(28, QLatin1Char('W')) + QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") +
               QStringLiteral("x")
        << 30
        << QString(28, QLatin1Char('W')) + QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") +
               QStringLiteral("x")
        << 37;
    // The accent joins the 30th e, so it fits within the limit, but the following E would be the
    // 31st character and is dropped; the cursor is at 31.
    QTest::newRow("accent that joins the last letter")
        << QString(30, QLatin1Char('e')) << QString(30, QLatin1Char('e')) + QStringLiteral("\u0301E") << 30
        << QString(30, QLatin1Char('e')) + QStringLiteral("\u0301") << 31;
    QTest::newRow("paste cut at the limit")
        << "Star"
        << "Star" + QString(20, QLatin1Char('x')) << 15 << "Star" + QString(11, QLatin1Char('x')) << 15;
    // "Ab" keeps both letters, and 28 of the 40 pasted x's fit, which makes 30; the cursor goes
    // after the pasted part, at 29.
    QTest::newRow("paste in the middle")
        << "Ab"
        << "A" + QString(40, QLatin1Char('x')) + "b" << 30 << "A" + QString(28, QLatin1Char('x')) + "b" << 29;
    // A stored value of 35 characters is kept whole, but it may not grow; shortening it is
    // accepted.
    QTest::newRow("stored value over the limit takes no more")
        << "SILVER EMIR OF WINDHAVEN DOWNS FARM"
        << "SILVER EMIR OF WINDHAVEN DOWNS FARMS" << 30 << "SILVER EMIR OF WINDHAVEN DOWNS FARM" << 35;
    QTest::newRow("stored value over the limit shortened")
        << "SILVER EMIR OF WINDHAVEN DOWNS FARM"
        << "SILVER EMIR OF WINDHAVEN DOWNS FAR" << 30 << "SILVER EMIR OF WINDHAVEN DOWNS FAR" << 34;
    QTest::newRow("stored control character kept")
        << QStringLiteral("A\tb") << QStringLiteral("A\tbc") << 30 << QStringLiteral("A\tbc") << 4;
}

void EditWindowsTest::typedTextKept() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, limit);
    QFETCH(QString, kept);
    QFETCH(int, cursor);
    // -1 can never be a real position, so the check shows that keptText set it.
    int at = -1;
    QCOMPARE(typed::keptText(before, after, limit, &at), kept);
    QCOMPARE(at, cursor);
}

// The same rules in the horse dialog's boxes, for what is pasted, typed or inserted there.
void EditWindowsTest::dialogEntriesAsTyped_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    // 35 characters, five over the name limit of 30.
    const QString silver = QStringLiteral("SILVER EMIR OF WINDHAVEN DOWNS FARM");
    QTest::newRow("name: lines pasted") << "txtName"
                                        << ""
                                        << "paste"
                                        << "Line one\r\nLine two\tEnd\a"
                                        << "Line one Line two End";
    QTest::newRow("breed: tab pasted") << "cboBreed"
                                       << ""
                                       << "paste"
                                       << "Arab\tian"
                                       << "Arab ian";
    QTest::newRow("owner: line pasted") << "cboOwner"
                                        << ""
                                        << "paste"
                                        << "Ann\nLee"
                                        << "Ann Lee";
    QTest::newRow("name: emoji at the limit")
        << "txtName" << QString(29, QLatin1Char('W')) << "insert" << QStringLiteral("\U0001F40E")
        << QString(29, QLatin1Char('W')) + QStringLiteral("\U0001F40E");
    QTest::newRow("name: emoji beyond the limit")
        << "txtName" << QString(30, QLatin1Char('W')) << "insert" << QStringLiteral("\U0001F40E")
        << QString(30, QLatin1Char('W'));
    // 22 characters pasted, cut to the registration limit of 20.
    QTest::newRow("registration: paste cut") << "txtReg"
                                             << ""
                                             << "paste"
                                             << "AHA-0000217745-2001-XY"
                                             << "AHA-0000217745-2001-";
    QTest::newRow("name: stored value typed on") << "txtName" << silver << "type"
                                                 << "S" << silver;
    QTest::newRow("name: stored value shortened") << "txtName" << silver << "backspace"
                                                  << ""
                                                  << "SILVER EMIR OF WINDHAVEN DOWNS FAR";
    QTest::newRow("birth date: stored value kept") << "txtBirthdate"
                                                   << "About the spring of 1999"
                                                   << "none"
                                                   << ""
                                                   << "About the spring of 1999";
}

void EditWindowsTest::dialogEntriesAsTyped() {
    QFETCH(QString, control);
    QFETCH(QString, loaded);
    QFETCH(QString, action);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    gEdit = QStringLiteral("Edit");
    // The name and birth date are loaded through the edit-mode globals; the other boxes get their
    // starting text directly below.
    gSubjectName = control == QLatin1String("txtName") ? loaded : QStringLiteral("Wren");
    gBirthdate = control == QLatin1String("txtBirthdate") ? loaded : QString();
    HorseDialog w;
    showActive(&w);
    QLineEdit* edit = lineOf(w, control);
    QVERIFY(edit);
    if (control != QLatin1String("txtName") && control != QLatin1String("txtBirthdate"))
        edit->setText(loaded);
    QCOMPARE(edit->text(), loaded);
    edit->setFocus();
    // The cursor goes to the end without selecting, so the input is added after the loaded text.
    edit->end(false);
    if (action == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(input);
        edit->paste();
    } else if (action == QLatin1String("insert")) {
        edit->insert(input);
    } else if (action == QLatin1String("type")) {
        QTest::keyClicks(edit, input);
    } else if (action == QLatin1String("backspace")) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    QCOMPARE(edit->text(), shown);
    // Typing goes on from the end of what was kept.
    QCOMPARE(edit->cursorPosition(), int(shown.size()));
}

void EditWindowsTest::dialogColours() {
    gScreenColor = 0x00FF00; // green
    gTextColor = 0x0000FF;   // red
    gEdit = QStringLiteral("Edit");
    HorseDialog w;
    const QColor green(0, 0xFF, 0), red(0xFF, 0, 0);
    QCOMPARE(w.palette().color(QPalette::Window), green);
    // Labels and option buttons take the screen colour as background and the text colour as text.
    for (const QWidget* c :
         std::initializer_list<const QWidget*>{w.lblTitle, w.lblName, w.lblAward, w.optMare}) {
        QCOMPARE(c->palette().color(QPalette::Window), green);
        QCOMPARE(c->palette().color(QPalette::WindowText), red);
    }
    for (const QWidget* box :
         std::initializer_list<const QWidget*>{w.txtName, w.txtAwards, w.cboOwner, w.txtPicture})
        QCOMPARE(box->palette().color(QPalette::Text), red);
    QCOMPARE(w.cmdOk->palette().color(QPalette::Button), green);
    // OK's face takes the screen colour, but its text never takes the text colour.
    QVERIFY(w.cmdOk->palette().color(QPalette::ButtonText) != red);
}

void EditWindowsTest::namesShowAsWritten_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("tags") << QStringLiteral("Sir <b>Bold</b>");
    QTest::newRow("line-break tag") << QStringLiteral("Two<br>Lines");
    QTest::newRow("entity") << QStringLiteral("WWW &amp; MMM");
    QTest::newRow("wide and mixed") << QStringLiteral("WIDE <u>Mixed</u> Äpfel");
}

// A name that reads as markup shows as written in the chooser's labels, whose two-line labels keep
// their break after it, and in the horse dialog's title.
void EditWindowsTest::namesShowAsWritten() {
    QFETCH(QString, name);
    gUnknown = QStringLiteral("Known");
    gPedClick.clear();
    gName = name;
    {
        ActionChooser chooser;
        QCOMPARE(shownText(chooser.lblEdit),
                 QStringLiteral("EDIT ") + name +
                     QStringLiteral("\r\n(Correct a misspelling, Incorrect Reg. #, etc.)"));
        QCOMPARE(shownText(chooser.lblDelete), QStringLiteral("DELETE ") + name);
        QCOMPARE(shownText(chooser.lblFront),
                 QStringLiteral("MOVE ") + name + QStringLiteral("\r\nto the front of the pedigree chart"));
        QCOMPARE(shownText(chooser.lblUnknown),
                 QStringLiteral("Replace ") + name + QStringLiteral(" with UNKNOWN"));
        QVERIFY(chooser.grab().save(shotName("chooser")));
    }
    // gSubjectName is the name that the dialog titles quote; the first dialog is in add-a-sire
    // mode.
    gSubjectName = name;
    gAdd = QStringLiteral("Add");
    gAddSireDam = QStringLiteral("Sire");
    {
        HorseDialog dialog;
        QCOMPARE(shownText(dialog.lblTitle),
                 QStringLiteral("Add ") + name + QStringLiteral("'s Sire's Information"));
    }
    // With gAdd cleared and gEdit set, the second dialog is in edit mode and its title quotes the
    // name.
    gAdd.clear();
    gEdit = QStringLiteral("Edit");
    HorseDialog dialog;
    QCOMPARE(shownText(dialog.lblTitle), QStringLiteral("Edit ") + name + QStringLiteral("'s Information"));
    QVERIFY(dialog.grab().save(shotName("dialog")));
}

void EditWindowsTest::messagesQuoteNamesAsWritten_data() {
    QTest::addColumn<bool>("insert"); // the main horse made its own sire, else renamed to another's name
    QTest::addColumn<QString>("message");
    QTest::newRow("duplicate") << false
                               << QStringLiteral("Two<br>Lines already exists, use INSERT instead of EDIT");
    QTest::newRow("own sire") << true
                              << QStringLiteral("Sir <b>Bold</b> can not be the Sire of Sir <b>Bold</b>");
}

// The message boxes that quote a name show it as written: the real boxes, as the program shows them.
void EditWindowsTest::messagesQuoteNamesAsWritten() {
    QFETCH(bool, insert);
    QFETCH(QString, message);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("markup_names.sql")});
    const QStringList rows = registerRows(folder);
    ScriptedServices scripted; // puts the services in use back when the test ends
    // Real message boxes are shown, so the text checked is the one the program displays.
    RealServices real;
    setServices(&real);
    auto w = shownWindow(true);
    w->setMainText(QStringLiteral("Sir <b>Bold</b>"));
    QStringList shown;
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return;
        // qt_msgbox_label is the object name Qt gives a QMessageBox's text label; its text is
        // collected, the box is saved as a picture, and Ok is clicked.
        shown << shownText(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
        box->grab().save(shotName("message"));
        box->button(QMessageBox::Ok)->click();
    });
    auto& dialogs = editing::chartDialogs();
    // The designed dialog hooks are copied here and restored below, so later tests get the real
    // chooser and horse dialog.
    const editing::ChartDialogs designed = dialogs;
    if (insert) {
        // The chooser answers Insert, and the main horse is then picked as its own sire, which
        // brings up the own-sire message.
        dialogs.chooser = [](QWidget*) { gInsert = QStringLiteral("Insert"); };
        w->txt_Click(0);
        pick(w->dbcboInsertSire, QStringLiteral("Sir <b>Bold</b>"));
    } else {
        // The chooser answers Edit, and the horse dialog returns the name of a horse the register
        // already holds, which brings up the duplicate message.
        dialogs.chooser = [](QWidget*) { gEdit = QStringLiteral("Edit"); };
        dialogs.horseDialog = [](QWidget*) { gName = QStringLiteral("Two<br>Lines"); };
        w->txtPed_Click();
    }
    dialogs = designed;
    // The scripted services are restored before the checks, so a failing check does not leave the
    // real services in use.
    setServices(&scripted);
    QCOMPARE(shown, QStringList{message});
    // Both messages refuse the change: the register must keep all its rows as they were.
    QCOMPARE(registerRows(folder), rows);
}

QTEST_MAIN(EditWindowsTest)
#include "tst_editwindows.moc"
