/*
 * Tests the print options dialog against a throwaway program folder. Each case builds a database
 * from scripts, patches the Options record with an SQL SET list, copies the two orientation icons
 * and points gDatabasePath at the folder before constructing the dialog, which has its record
 * loaded by the time its constructor returns. The cases check what the load shows, what Close and
 * Preview write back, which print globals Preview fills, how orientation and generations limit
 * each other, how the generations box takes keys, the messages shown when there is no record,
 * modal opening through reports::openFrmPrint, and the captions and layout. ScriptedServices
 * collects the message boxes so that cases can assert none or exact ones, and cleanup unloads
 * every top-level window between cases.
 */
#include "ModalAnswerer.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "platform/Windows.h"
#include "reports/PreviewHook.h"
#include "reports/PrintOptionsDialog.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Reads back the stored fields in the order of the data table's "saved" column, which expects one
// row with its fields joined by "|"; the two SQLite typeof() columns require copies and
// generations to be written as text, even when the record held a number, as in the row with
// txtCopies = 3.
const QString kSaved = QStringLiteral("SELECT optQuality0, chkColor, chkGeneral, txtCopies, cboGen, "
                                      "chkAwards, chkReg, chkPicture, optPortrait, "
                                      "optLandScape, typeof(txtCopies), typeof(cboGen) FROM Options");

// The folder of one case: the options record of the defaults, changed by `set`, and the page icons.
struct Fixture {
    // `set` is appended to "UPDATE Options SET ", so it must be a comma-separated assignment list;
    // an empty one leaves the scripts' record untouched.
    explicit Fixture(const QString& set = QString(),
                     const QStringList& scripts = {QStringLiteral("options.sql")}) {
        folder.makeDatabase(scripts);
        if (!set.isEmpty())
            runSql(folder.databasePath(), QStringLiteral("UPDATE Options SET ") + set);
        for (const QString& name : {QStringLiteral("portrait.ico"), QStringLiteral("landscap.ico")})
            QFile::copy(QStringLiteral(SOURCE_DATA_DIR "/runtime/") + name, folder.file(name));
        // Set last, so that the dialog constructed after the fixture reads this folder's database.
        gDatabasePath = folder.databasePath();
    }
    // Path of a copied icon, for comparing against the orientation picture.
    QString icon(const QString& name) const { return folder.file(name); }
    ProgramFolder folder;
};

// The ticked boxes and the disabled controls, by name, in the dialog's order.
QString ticked(const PrintOptionsDialog& d) {
    QStringList names;
    // The expected strings in the data table must list names in this fixed order; with nothing
    // ticked the result is an empty string.
    for (const QCheckBox* box : {d.chkColor, d.chkGeneral, d.chkAwards, d.chkReg, d.chkPicture})
        if (box->isChecked())
            names << box->objectName();
    return names.join(QLatin1Char(' '));
}

QString disabled(const PrintOptionsDialog& d) {
    QStringList names;
    // The element type is spelled out because a braced list of a QComboBox* and QCheckBox*
    // pointers cannot deduce one common type; only these three controls are checked, and all
    // enabled gives an empty string.
    for (const QWidget* w : std::initializer_list<const QWidget*>{d.chkColor, d.chkPicture, d.cboGen})
        if (!w->isEnabled())
            names << w->objectName();
    return names.join(QLatin1Char(' '));
}

// Joins the nine print globals in the order of the "settings" column, so "||||||||" means all nine
// are empty.
QString settingsShown() {
    return QStringList{gPrintQuality, gPrintColor,      gPrintCopies,  gPrintGenerations, gPrintAwards,
                       gPrintGeneral, gPrintRegNumbers, gPrintPicture, gPrintPortrait}
        .join(QLatin1Char('|'));
}

bool sameImage(const QLabel* picture, const QString& file) {
    // The null check comes first, so that a label without a picture never matches, even when the
    // icon file fails to load as well.
    return !picture->pixmap().isNull() && picture->pixmap().toImage() == QPixmap(file).toImage();
}

} // namespace

// QtTest runs the slots in declaration order, with initTestCase once and cleanup after each case.
class PrintOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void loadsAndStoresTheOptionsRecord_data();
    void loadsAndStoresTheOptionsRecord();
    void orientationAndGenerationsChoices();
    void generationsTakeNoKeys();
    void focusKeysLeaveTheGenerations_data();
    void focusKeysLeaveTheGenerations();
    void databaseErrorsAreShownAndCloseStillLeaves();
    void opensModallyOnceAtATime();
    void textsShowWholeAndScreenshot();
};

void PrintOptionsTest::initTestCase() {
    // The no-record case expects this name as the title of its message box.
    QCoreApplication::setApplicationName(QStringLiteral("Bloodlinery"));
}

void PrintOptionsTest::cleanup() {
    // Clears any preview opener a case installed, then unloads every top-level window.
    reports::setPreviewOpener({});
    for (QWidget* w : QApplication::topLevelWidgets())
        windows::unload(w);
    // Flushes deferred deletes so that windows unloaded here are destroyed before the next case
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PrintOptionsTest::loadsAndStoresTheOptionsRecord_data() {
    QTest::addColumn<QString>("set"); // changes to the defaults' options record
    // What the dialog shows after its load.
    QTest::addColumn<bool>("normal");
    // Object names of the ticked boxes, in the order that ticked() produces them.
    QTest::addColumn<QString>("ticked");
    // Object names of the disabled controls, in the order that disabled() produces them.
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QString>("generations");
    QTest::addColumn<bool>("portrait");
    // The options record after Close or Preview, and the print settings Preview hands on:
    // quality, colour, copies, generations, awards, general, registration numbers, picture, portrait.
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("settings");

    // With every field NULL, Enhanced quality is chosen, nothing is ticked, copies falls back to
    // 1, generations to 5, and landscape is used; the store writes the NULLs back as 0 and sets
    // landscape to 1, and Preview hands on "Y" only for ticked options, so here just copies and
    // generations are filled.
    QTest::newRow("empty") << "optQuality0 = NULL, chkColor = NULL, chkGeneral = NULL, chkAwards = NULL, "
                              "chkReg = NULL, chkPicture = NULL, txtCopies = NULL, cboGen = NULL, "
                              "optPortrait = NULL, optLandScape = NULL"
                           << false << ""
                           << ""
                           << "1"
                           << "5" << false << "0|0|0|1|5|0|0|0|0|1|text|text"
                           << "||1|5|||||";
    // Empty copies and generations texts fall back to 1 and 5, while the other fields keep the
    // defaults' values: normal quality and every box ticked.
    QTest::newRow("empty texts") << "txtCopies = '', cboGen = '', optPortrait = 0" << true
                                 << "chkColor chkGeneral chkAwards chkReg chkPicture"
                                 << ""
                                 << "1"
                                 << "5" << false << "1|1|1|1|5|1|1|1|0|1|text|text"
                                 << "Y|Y|1|5|Y|Y|Y|Y|";
    // Portrait loads a stored 7 generations as 5 and disables the generations box; Preview hands
    // on "P" for portrait and an empty colour field because chkColor is 0.
    QTest::newRow("portrait") << "optPortrait = 1, optLandScape = 0, cboGen = '7', chkColor = 0" << true
                              << "chkGeneral chkAwards chkReg chkPicture"
                              << "cboGen"
                              << "1"
                              << "5" << true << "1|0|1|1|5|1|1|1|1|0|text|text"
                              << "Y||1|5|Y|Y|Y|Y|P";
    // Landscape with 7 generations disables colour and picture but leaves both ticked, and they
    // are stored and handed on as ticked.
    QTest::newRow("7 generations")
        << "optPortrait = 0, optLandScape = 1, cboGen = '7', chkGeneral = 0, chkReg = 0" << true
        << "chkColor chkAwards chkPicture"
        << "chkColor chkPicture"
        << "1"
        << "7" << false << "1|1|0|1|7|1|0|1|0|1|text|text"
        << "Y|Y|1|7|Y|||Y|";
    // "two" is shown on load but stored as 1, and the text box shows 1 after the click; Preview
    // hands on 1 copy.
    QTest::newRow("letters as copies") << "optPortrait = 0, txtCopies = 'two', chkAwards = 0" << true
                                       << "chkColor chkGeneral chkReg chkPicture"
                                       << ""
                                       << "two"
                                       << "5" << false << "1|1|1|1|5|0|1|1|0|1|text|text"
                                       << "Y|Y|1|5||Y|Y|Y|";
    // "2.5" copies and 6 generations are kept unchanged both in the record and in the print
    // settings.
    QTest::newRow("decimal copies") << "optPortrait = 0, txtCopies = '2.5', cboGen = '6'" << true
                                    << "chkColor chkGeneral chkAwards chkReg chkPicture"
                                    << ""
                                    << "2.5"
                                    << "6" << false << "1|1|1|2.5|6|1|1|1|0|1|text|text"
                                    << "Y|Y|2.5|6|Y|Y|Y|Y|";
    // 8 is outside the list 5, 6, 7: it is still shown after the load but stored, shown and handed
    // on as 5.
    QTest::newRow("8 generations") << "optPortrait = 0, cboGen = '8', chkPicture = 0" << true
                                   << "chkColor chkGeneral chkAwards chkReg"
                                   << ""
                                   << "1"
                                   << "8" << false << "1|1|1|1|5|1|1|0|0|1|text|text"
                                   << "Y|Y|1|5|Y|Y|Y||";
    // The row that the migration of an older file appends: numbers for copies and generations.
    QTest::newRow("empty optQuality0") << "optQuality0 = NULL, optQuality1 = 1, optPortrait = NULL, "
                                          "optLandScape = 1, txtCopies = 3, cboGen = 5"
                                       << false << "chkColor chkGeneral chkAwards chkReg chkPicture"
                                       << ""
                                       << "3"
                                       << "5" << false << "0|1|1|3|5|1|1|1|0|1|text|text"
                                       << "|Y|3|5|Y|Y|Y|Y|";
}

void PrintOptionsTest::loadsAndStoresTheOptionsRecord() {
    QFETCH(QString, set);
    QFETCH(bool, normal);
    QFETCH(QString, ticked);
    QFETCH(QString, disabled);
    QFETCH(QString, copies);
    QFETCH(QString, generations);
    QFETCH(bool, portrait);
    QFETCH(QString, saved);
    QFETCH(QString, settings);
    ScriptedServices scripted;

    // Close and Preview store the same; only Preview sets the print settings.
    for (const bool preview : {false, true}) {
        // A fresh folder for each pass, so the Preview pass starts from the unchanged record
        // rather than from what Close wrote.
        Fixture f(set);
        // Unloading deletes the dialog once events run again.
        QPointer<PrintOptionsDialog> d = new PrintOptionsDialog;
        // Quality is a pair of option buttons, so exactly one must be checked.
        QCOMPARE(d->optQuality[0]->isChecked(), normal);
        QCOMPARE(d->optQuality[1]->isChecked(), !normal);
        QCOMPARE(::ticked(*d), ticked);
        QCOMPARE(::disabled(*d), disabled);
        QCOMPARE(d->txtCopies->text(), copies);
        QCOMPARE(d->cboGen->currentText(), generations);
        QCOMPARE(d->optPortrait->isChecked(), portrait);
        QCOMPARE(d->optLandScape->isChecked(), !portrait);
        QVERIFY(sameImage(d->picOrientation, f.icon(portrait ? QStringLiteral("portrait.ico")
                                                             : QStringLiteral("landscap.ico"))));

        // Shown first, so that the check below proves the click hid the dialog.
        d->show();
        // cmdPrint is the button captioned "Close".
        if (preview)
            d->cmdPreview_Click();
        else
            d->cmdPrint_Click();
        QVERIFY(!d->isVisible());
        QCOMPARE(querySql(f.folder.databasePath(), kSaved), QStringList{saved});
        // The corrected texts are what the dialog shows as well.
        const QStringList fields = saved.split(QLatin1Char('|'));
        // Fields 3 and 4 of the stored row are copies and generations.
        QCOMPARE(d->txtCopies->text(), fields.at(3));
        QCOMPARE(d->cboGen->currentText(), fields.at(4));
        // Close leaves all nine print globals empty.
        QCOMPARE(settingsShown(), preview ? settings : QStringLiteral("||||||||"));
        // The wait window exists right after Preview and never after Close.
        QCOMPARE(windows::find(QStringLiteral("frmWait")) != nullptr, preview);
        QVERIFY(scripted.messages.isEmpty());
        QTRY_VERIFY(!windows::find(QStringLiteral("frmWait"))); // no preview here: it goes by itself
        // The QPointer turns null once the unloaded dialog has been deleted, which needs the event
        // loop that QTRY_VERIFY runs.
        QTRY_VERIFY(!d);
    }
}

void PrintOptionsTest::orientationAndGenerationsChoices() {
    Fixture f(QStringLiteral("optPortrait = 0, optLandScape = 1"));
    ScriptedServices scripted;
    PrintOptionsDialog d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // setCurrentIndex alone does not emit activated(), which Qt emits only for user choices, so
    // the signal is raised by hand to run the dialog's handler.
    const auto pick = [&](int index) {
        d.cboGen->setCurrentIndex(index);
        emit d.cboGen->activated(index);
    };

    // Index 2 is "7" in the list 5, 6, 7.
    pick(2);
    QCOMPARE(d.cboGen->currentText(), QStringLiteral("7"));
    QCOMPARE(disabled(d), QStringLiteral("chkColor chkPicture"));
    QCOMPARE(ticked(d), QStringLiteral("chkColor chkGeneral chkAwards chkReg chkPicture"));

    // Clicks near the left edge at half height, where the option button's indicator is drawn.
    QTest::mouseClick(d.optPortrait, Qt::LeftButton, {}, QPoint(8, d.optPortrait->height() / 2));
    QVERIFY(d.optPortrait->isChecked());
    // Portrait brings 7 generations back to 5, disables the generations box and enables colour and
    // picture again.
    QCOMPARE(d.cboGen->currentText(), QStringLiteral("5"));
    QCOMPARE(disabled(d), QStringLiteral("cboGen"));
    QVERIFY(sameImage(d.picOrientation, f.icon(QStringLiteral("portrait.ico"))));

    // Landscape enables the generations box again but keeps 5.
    QTest::mouseClick(d.optLandScape, Qt::LeftButton, {}, QPoint(8, d.optLandScape->height() / 2));
    QVERIFY(d.optLandScape->isChecked());
    QCOMPARE(d.cboGen->currentText(), QStringLiteral("5"));
    QCOMPARE(disabled(d), QString());
    QVERIFY(sameImage(d.picOrientation, f.icon(QStringLiteral("landscap.ico"))));

    // Landscape leaves the colour and picture boxes as they are: disabled after 7 stays disabled.
    pick(2);
    // Landscape is already checked, so this click changes nothing and the boxes stay disabled.
    QTest::mouseClick(d.optLandScape, Qt::LeftButton, {}, QPoint(8, d.optLandScape->height() / 2));
    QCOMPARE(disabled(d), QStringLiteral("chkColor chkPicture"));
    // Index 1 is "6", which enables colour and picture again.
    pick(1);
    QCOMPARE(disabled(d), QString());
    QVERIFY(scripted.messages.isEmpty());
}

// The box keeps 6 through typing, Backspace, Down, Up, Delete and Escape, and Escape does not
// close the dialog.
void PrintOptionsTest::generationsTakeNoKeys() {
    Fixture f(QStringLiteral("optPortrait = 0, cboGen = '6'"));
    ScriptedServices scripted;
    PrintOptionsDialog d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.cboGen->setFocus();
    QTest::keyClicks(d.cboGen, QStringLiteral("7"));
    QTest::keyClick(d.cboGen, Qt::Key_Backspace);
    QTest::keyClick(d.cboGen, Qt::Key_Down);
    // These keys go to the combo box's line edit as well, since it receives keys directly when
    // focused.
    QTest::keyClick(d.cboGen->lineEdit(), Qt::Key_Up);
    QTest::keyClick(d.cboGen->lineEdit(), Qt::Key_Delete);
    QTest::keyClick(d.cboGen->lineEdit(), Qt::Key_Escape);
    QCOMPARE(d.cboGen->currentText(), QStringLiteral("6"));
    QVERIFY(d.isVisible());
    // The copies take what is typed.
    d.txtCopies->selectAll();
    QTest::keyClicks(d.txtCopies, QStringLiteral("4"));
    QCOMPARE(d.txtCopies->text(), QStringLiteral("4"));
}

// Tab and Shift+Tab move the focus on from the generations box; its value stays as picked.
void PrintOptionsTest::focusKeysLeaveTheGenerations_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
    // Tab with the Shift modifier must move backward just like Backtab.
    QTest::newRow("Shift+Tab as Tab with Shift") << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << false;
}

void PrintOptionsTest::focusKeysLeaveTheGenerations() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, forward);
    Fixture f(QStringLiteral("optPortrait = 0, cboGen = '6'"));
    ScriptedServices scripted;
    PrintOptionsDialog d;
    d.show();
    // Focus changes only take effect in an active window, so exposure alone is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.cboGen->setFocus();
    // Focus arrives through events, hence the retrying check.
    QTRY_VERIFY(d.cboGen->hasFocus());
    // Sent to whatever holds the focus, which may be the combo box's line edit rather than the box
    // itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QWidget* now = QApplication::focusWidget();
    QVERIFY(now);
    // The line edit counts as still inside the generations box.
    QVERIFY2(now != d.cboGen && now != d.cboGen->lineEdit(), qPrintable(now->objectName()));
    if (!forward)
        QCOMPARE(now, d.txtCopies); // the box before it
    QCOMPARE(d.cboGen->currentText(), QStringLiteral("6"));

    // And back again by the other key.
    QTest::keyClick(now, forward ? Qt::Key_Backtab : Qt::Key_Tab,
                    forward ? Qt::ShiftModifier : Qt::NoModifier);
    // The reverse key must bring the focus back to the generations box.
    QVERIFY(d.cboGen->hasFocus());
    QCOMPARE(d.cboGen->currentText(), QStringLiteral("6"));
    QVERIFY(d.isVisible());
}

void PrintOptionsTest::databaseErrorsAreShownAndCloseStillLeaves() {
    // The single empty script leaves the database without an options record.
    Fixture f(QString(), {QString()}); // no options record
    ScriptedServices scripted;
    // The message expected for every failed access to the missing record: this text, style 0 and
    // the application name as title.
    const ScriptedServices::Message noRecord{QStringLiteral("3021\rNo current record."), 0,
                                             QStringLiteral("Bloodlinery")};
    // True only when exactly `count` messages were shown and every one of them matches noRecord.
    const auto shown = [&](int count) {
        if (scripted.messages.size() != count)
            return false;
        for (const auto& m : scripted.messages)
            if (m.text != noRecord.text || m.style != noRecord.style || m.title != noRecord.title)
                return false;
        return true;
    };
    PrintOptionsDialog d;
    // The load alone shows one message.
    QVERIFY(shown(1));
    // The design's choices stand.
    QCOMPARE(d.txtCopies->text(), QStringLiteral("1"));
    QCOMPARE(d.cboGen->currentText(), QStringLiteral("5"));
    d.show();
    d.txtCopies->setText(QStringLiteral("x"));

    // Preview fails on the missing record too: a second message, the dialog stays open, copies
    // returns to 1, no wait window appears and the print globals stay unset.
    d.cmdPreview_Click();
    QVERIFY(shown(2));
    QVERIFY(d.isVisible());
    QCOMPARE(d.txtCopies->text(), QStringLiteral("1"));
    QVERIFY(!windows::find(QStringLiteral("frmWait")));
    QCOMPARE(gPrintCopies, QString());

    // Close shows a third message but still hides the dialog.
    d.cmdPrint_Click();
    QVERIFY(shown(3));
    QVERIFY(!d.isVisible());
}

void PrintOptionsTest::opensModallyOnceAtATime() {
    Fixture f(QStringLiteral("optPortrait = 0"));
    ScriptedServices scripted;
    QWidget main;
    main.setObjectName(QStringLiteral("form1"));
    gLayout = QStringLiteral("L");
    main.show();
    int opened = 0;
    // Runs when a modal dialog opens and drives it: it checks the parent and modality, tries to
    // open a second one, types 2 copies and clicks Close.
    ModalAnswerer answer([&](QWidget* modal) {
        auto* d = qobject_cast<PrintOptionsDialog*>(modal);
        QVERIFY(d);
        ++opened;
        QCOMPARE(d->parentWidget(), &main);
        QVERIFY(d->isModal());
        // While it is open a second request does nothing.
        reports::openFrmPrint(&main);
        d->txtCopies->setText(QStringLiteral("2"));
        QTest::mouseClick(d->cmdPrint, Qt::LeftButton);
    });
    // Returns only after the answerer has clicked Close, so the checks below see the finished
    // dialog.
    reports::openFrmPrint(&main);
    QCOMPARE(opened, 1);
    // No window named frmPrint remains after Close.
    QVERIFY(!windows::find(QStringLiteral("frmPrint")));
    // The 2 typed in the modal dialog reached the record.
    QCOMPARE(querySql(f.folder.databasePath(), QStringLiteral("SELECT txtCopies FROM Options")),
             QStringList{QStringLiteral("2")});
    // The parent window is usable again after the modal dialog closes.
    QVERIFY(main.isEnabled());
}

void PrintOptionsTest::textsShowWholeAndScreenshot() {
    ProgramFolder folder;
    // The shipped database instead of the test scripts, so the dialog looks as it does in the
    // program.
    folder.useShippedDatabase();
    for (const QString& name : {QStringLiteral("portrait.ico"), QStringLiteral("landscap.ico")})
        QFile::copy(QStringLiteral(SOURCE_DATA_DIR "/runtime/") + name, folder.file(name));
    gDatabasePath = folder.databasePath();
    ScriptedServices scripted;
    PrintOptionsDialog d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(scripted.messages.isEmpty());
    QCOMPARE(d.windowTitle(), QStringLiteral("Print Options"));
    // The dialog's size is fixed at 471 by 328.
    QCOMPARE(d.size(), QSize(471, 328));
    const QList<QPair<QWidget*, QString>> captions = {
        {d.lblOptions, QStringLiteral("Select Print Options")},
        {d.optQuality[0], QStringLiteral("Normal Print Quality")},
        {d.optQuality[1], QStringLiteral("Enhanced Print Quality")},
        {d.chkColor, QStringLiteral("Print In Color")},
        {d.chkAwards, QStringLiteral("Print Achievements")},
        {d.chkReg, QStringLiteral("Print Registration #'s")},
        {d.chkPicture, QStringLiteral("Print Picture")},
        {d.chkGeneral, QStringLiteral("Print General Information")},
        {d.Label1, QStringLiteral("# Of Copies")},
        {d.lblGenerations, QStringLiteral("# Of Generations")},
        {d.optPortrait, QStringLiteral("Portrait")},
        {d.optLandScape, QStringLiteral("Landscape")},
        {d.cmdPreview, QStringLiteral("Preview")},
        {d.cmdPrint, QStringLiteral("Close")}};
    for (const auto& [widget, caption] : captions) {
        const QString shown = widget->property("text").toString();
        QCOMPARE(shown, caption);
        // Room for the indicator of a check box or option button.
        const int reserved = qobject_cast<QLabel*>(widget) || qobject_cast<QPushButton*>(widget) ? 0 : 24;
        QVERIFY2(widget->fontMetrics().horizontalAdvance(shown) + reserved <= widget->width(),
                 qPrintable(widget->objectName()));
        QVERIFY2(widget->fontMetrics().height() <= widget->height(), qPrintable(widget->objectName()));
        // The geometry is in parent coordinates, so it is shifted by the parent's offset in the
        // window before testing that it lies inside the window.
        QVERIFY2(widget->window()->rect().contains(widget->geometry().translated(
                     widget->parentWidget()->mapTo(widget->window(), QPoint(0, 0)))),
                 qPrintable(widget->objectName()));
    }
    QCOMPARE(d.Frame1->title(), QStringLiteral("Print Options"));
    QCOMPARE(d.frmFields->title(), QStringLiteral("Fields To Print"));
    QCOMPARE(d.frmOrientation->title(), QStringLiteral("Orientation"));
    QCOMPARE(d.cboGen->count(), 3);
    // The three items must be 5, 6 and 7 in that order.
    QCOMPARE(d.cboGen->itemText(0) + d.cboGen->itemText(1) + d.cboGen->itemText(2), QStringLiteral("567"));

    // mkpath creates any missing folders, so save() does not fail on a missing path.
    const QString out = QStringLiteral(PROGRAM_FOLDER "/screenshots/reports");
    QDir().mkpath(out);
    // grab() renders the dialog as it is laid out on screen into the saved image.
    QVERIFY(d.grab().save(out + QStringLiteral("/frmPrint.png")));
}

// Creates the QApplication the widget tests need and runs every slot of PrintOptionsTest.
QTEST_MAIN(PrintOptionsTest)
#include "tst_printoptions.moc"
