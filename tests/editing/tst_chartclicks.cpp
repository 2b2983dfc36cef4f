/*
 * Drives the chart window through its click and menu handlers against a real register file, and
 * checks what the boxes and labels show, the rows the register holds afterwards, the global action
 * flags and the mouse pointer. Each check builds a fresh register in a ProgramFolder from SQL
 * fixtures and creates a ScriptedServices that answers message boxes from a queue and records
 * every message. It also creates a Dialogs object that replaces the chart's chooser and
 * horse-dialog factories with ones that consume queued choices and entries, and only then loads
 * the window. The queues are consumed in the order in which one click opens windows, and done()
 * confirms that all of them were used with nothing unexpected. init clears the globals and cleanup
 * resets the pointer and deletes deferred objects, so nothing carries over from one check to the
 * next.
 */
#include "ChartTestSupport.h"
#include "ModalAnswerer.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "database/Records.h"
#include "editing/ActionChooser.h"
#include "editing/ChartDialogs.h"
#include "editing/HorseDialog.h"
#include "editing/PedigreeEdits.h"
#include "platform/DataBoundList.h"
#include "platform/Pointer.h"
#include "shared/Globals.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Text that a box shows, and that a link stores, for a sire or dam with no record.
const QString kUnknown = QStringLiteral("Unknown");
// Title of the large layout when no horse is loaded.
const QString kNoHorseTitle = QStringLiteral("Select Pedigree, Hypothetical Matings or Add");

using Entry = std::function<void(HorseDialog&)>;

// The entries of one visit of the horse dialog, then OK.
Entry enter(const QString& name, const QString& reg = QString(), const QString& sex = QString(),
            const QString& color = QString()) {
    // The lambda captures copies, so an Entry stays valid after the caller's strings are gone. Reg
    // is always written, even when empty. An empty colour leaves the dialog's own value. Any sex
    // other than "Sire" or "Dam" leaves the radio buttons as the dialog set them.
    return [=](HorseDialog& d) {
        d.txtName->setText(name);
        d.txtReg->setText(reg);
        if (!color.isEmpty())
            d.txtColor->setText(color);
        if (sex == QLatin1String("Sire"))
            d.optStallion->setChecked(true);
        else if (sex == QLatin1String("Dam"))
            d.optMare->setChecked(true);
        // OK is clicked last, so every entry is in place when the dialog checks and accepts them.
        d.cmdOk->click();
    };
}

// An Entry that closes the horse dialog through its Cancel button and enters nothing.
Entry cancel() {
    return [](HorseDialog& d) { d.cmdCancel->click(); };
}

// Answers the chart's action chooser and horse dialog in place of the user: the real windows, made and
// answered at once from the queues; what they offered and showed is recorded.
class Dialogs {
public:
    // The constructor copies the current factories so that the destructor can put them back;
    // otherwise later checks would call lambdas that capture a destroyed object.
    Dialogs() : saved_(editing::chartDialogs()) {
        // Builds the real chooser and records the buttons it left visible as one line in a fixed
        // order; for example, an "Unknown" box whose child is known gives "cmdAdd cmdInsert
        // cmdCancel".
        editing::chartDialogs().chooser = [this](QWidget* parent) {
            ActionChooser chooser(parent);
            QStringList shown;
            // isHidden reads each button's own hidden flag, which works even though the chooser is
            // never shown; isVisible would be false for every button.
            for (QPushButton* b : {chooser.cmdAdd, chooser.cmdEdit, chooser.cmdInsert, chooser.cmdDelete,
                                   chooser.cmdFront, chooser.cmdUnknown, chooser.cmdCancel}) {
                if (!b->isHidden())
                    shown << b->objectName();
            }
            offered << shown.join(QLatin1Char(' '));
            // With no choice queued, an error is recorded and the chooser is cancelled, so the
            // click under test runs to its end instead of waiting.
            if (choices.isEmpty()) {
                errors << QStringLiteral("chooser opened unexpectedly");
                chooser.cmdCancel_Click();
                return;
            }
            // Choices are object names looked up with findChild. A hidden button counts as not
            // offered, so a check can never press a button that the user could not see.
            const QString name = choices.takeFirst();
            auto* button = chooser.findChild<QPushButton*>(name);
            if (!button || button->isHidden()) {
                errors << name + QStringLiteral(" not offered");
                chooser.cmdCancel_Click();
                return;
            }
            // click() emits the button's clicked signal, so the chooser acts exactly as on a
            // user's press.
            button->click();
        };
        // The title is recorded before any entry runs, so it is the title the dialog opened with.
        editing::chartDialogs().horseDialog = [this](QWidget* parent) {
            HorseDialog dialog(parent);
            titles << dialog.lblTitle->text();
            if (entries.isEmpty()) {
                errors << QStringLiteral("horse dialog opened unexpectedly");
                dialog.cmdCancel_Click();
                return;
            }
            // Entries run first and opened afterwards, so opened sees the state left by the OK or
            // Cancel.
            entries.takeFirst()(dialog);
            if (opened)
                opened(dialog);
        };
    }
    // Restores the factories saved by the constructor.
    ~Dialogs() { editing::chartDialogs() = saved_; }

    // Both queues used up and nothing unexpected.
    bool done() const { return errors.isEmpty() && choices.isEmpty() && entries.isEmpty(); }

    // Object names of chooser buttons, one consumed for each opening of the chooser.
    QStringList choices;
    // One Entry consumed for each opening of the horse dialog.
    QList<Entry> entries;
    std::function<void(HorseDialog&)> opened; // checks a visit after its entries
    // One line for each opening of the chooser, unexpected openings included.
    QStringList offered;
    // Title of each horse dialog opened, in order.
    QStringList titles;
    // Reasons that a chooser or horse dialog opened with nothing queued or was asked for a button
    // it did not offer.
    QStringList errors;

private:
    // Factories that were in place before construction.
    editing::ChartDialogs saved_;
};

// Every row of the register as "prodogy|sire|dam|Sex", sorted by name, so companion records come
// after all horses; for example, "zzzzzFoal|Foal|Unknown|Sire".
QStringList links(const ProgramFolder& folder) {
    return querySql(folder.databasePath(),
                    QStringLiteral("SELECT prodogy, sire, dam, Sex FROM Pedigree ORDER BY prodogy"));
}

// The flags in a fixed order; the expected lists below are written in this order, with gUnknown at
// index 4 and gCancel at index 5.
QStringList flags() {
    return {gAdd, gEdit, gDelete, gInsert, gUnknown, gCancel, gAddSireDam};
}

// Another running copy of the program renames a horse through a connection of its own.
void renameInAnotherCopy(const QString& from, const QString& to) {
    // A second connection of its own, separate from the window's. The HorseEdit carries only the
    // old and new name, and applyEdit must report success; the connection is then closed.
    db::Database other = records::openDatabase();
    editing::HorseEdit rename;
    rename.oldName = from;
    rename.newName = to;
    QVERIFY(editing::applyEdit(other, rename));
    other.close();
}

// Older spellings, the options record and the window on them in the large layout.
void olderSpellings(ProgramFolder& folder, bool earlierBuild = false) {
    // earlierBuild selects the schema of the earlier build; the options fixture is loaded before
    // the older spellings.
    makeDatabaseOfBuild(folder, earlierBuild,
                        {QStringLiteral("options.sql"), QStringLiteral("older_spellings.sql")});
}

void family(ProgramFolder& folder) {
    // The family fixture used by most checks. With Grandchild as the main horse, box 0 shows
    // Stormy Day, box 1 Storm Child, box 3 (Stormy Day's dam) "Unknown", box 4 Storm King and box
    // 5 Wren.
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("edit_family.sql")});
}

// Each check with layout rows runs once in the large layout and once in the small one.
void layouts() {
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << true;
    QTest::newRow("small") << false;
}

} // namespace

class ChartClicksTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pedigreeFromEmptyRegister_data() { layouts(); }
    void pedigreeFromEmptyRegister();
    void addNewHorseEnds_data();
    void addNewHorseEnds();
    void addNewHorseEndsHypotheticalMating();
    void addNewHorseAfterAMatingKeepsNoAncestry_data() { layouts(); }
    void addNewHorseAfterAMatingKeepsNoAncestry();
    void addNewHorseShowsThePanel_data() { layouts(); }
    void addNewHorseShowsThePanel();
    void addFault_data();
    void addFault();
    void addRefusesTakenName();
    void clickEndsWithoutRefill_data();
    void clickEndsWithoutRefill();
    void moveSetsNoFlagAndRefills();
    void replaceWithUnknown_data() { layouts(); }
    void replaceWithUnknown();
    void insertPlacesPickList_data() { layouts(); }
    void insertPlacesPickList();
    void rename_data();
    void rename();
    void noRecord_data();
    void noRecord();
    void fieldsWithoutValue();
    void mainBoxEditAndDelete_data() { layouts(); }
    void mainBoxEditAndDelete();
    void modalWindowsFromARealClick();
    void reservedNamesRefusedByEveryCaller_data();
    void reservedNamesRefusedByEveryCaller();
    void horseNamedUnknownRenamedAlone();
    void horseOfASharedNameKeyLoadedByItsSpelling();
    void storedValuesLongerThanTheLimitsStayWhole();
    void nameTakenByTheEnginesRule_data();
    void nameTakenByTheEnginesRule();
    void horseGoneInAnotherCopy_data();
    void horseGoneInAnotherCopy();
    void childOfASharedNameKeyWrittenByItsSpelling_data();
    void childOfASharedNameKeyWrittenByItsSpelling();
    void childGoneWhileAnAddIsOpen();
};

void ChartClicksTest::init() {
    // Flags set by one check would otherwise be seen by the next.
    resetGlobals();
}

void ChartClicksTest::cleanup() {
    // An hourglass left by a check that failed half way would break the next check's isHourglass
    // assertions. sendPostedEvents with DeferredDelete deletes the objects scheduled with
    // deleteLater, which no event loop runs here.
    pointer::normal();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From an empty register to three generations through the chart alone: Add New Horse, the six parents
// and grandparents added on "Unknown" boxes, a grandparent renamed and another deleted.
void ChartClicksTest::pedigreeFromEmptyRegister() {
    QFETCH(bool, large);
    ProgramFolder folder;
    // Only the options record, so the register holds no horse.
    folder.makeDatabase({QStringLiteral("options.sql")});
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(large);
    // With no horse loaded, the main box is hidden.
    QVERIFY(w->txtPed->isHidden());

    // The entry is queued before the toolbar Add, which opens the horse dialog without any
    // chooser.
    dialogs.entries << enter(QStringLiteral("Foal"), QStringLiteral("F-1"), QStringLiteral("Sire"));
    w->TB1_ButtonClick(QStringLiteral("Add"));
    QCOMPARE(dialogs.titles, QStringList{QStringLiteral("Add A New Horse")});
    QCOMPARE(w->txtPed->text(), QStringLiteral("Foal"));
    QVERIFY(!w->txtPed->isHidden());
    // Text1[2] shows the main horse's reg; Text1[0] and Text1[1] show its parents' regs.
    QCOMPARE(w->Text1[2]->text(), QStringLiteral("F-1"));
    QCOMPARE(texts(*w), QStringList(30, kUnknown));
    if (large)
        QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Pedigree of Foal"));
    // lblInfo[5] shows the main horse's sex, and lblInfo[2] its colour.
    QCOMPARE(w->lblInfo[5]->text(), QStringLiteral("Sire"));
    // An add writes the horse and its companion record; Foal is a Sire, so the companion names
    // Foal on the sire side.
    QCOMPARE(links(folder), (QStringList{QStringLiteral("Foal|Unknown|Unknown|Sire"),
                                         QStringLiteral("zzzzzFoal|Foal|Unknown|Sire")}));
    QCOMPARE(gNew, QString());
    QCOMPARE(gName, QString());
    QCOMPARE(gSex, QString());
    QVERIFY(!pointer::isHourglass());

    // Boxes 0 to 5 in turn: each shows "Unknown" and its child is known by then.
    const QStringList parents = {QStringLiteral("Sire One"),    QStringLiteral("Dam One"),
                                 QStringLiteral("Grandsire A"), QStringLiteral("Granddam A"),
                                 QStringLiteral("Grandsire B"), QStringLiteral("Granddam B")};
    // The parents of box k sit in boxes 2k+2 and 2k+3, so boxes 0 and 1 belong to the main horse
    // and boxes 2 to 5 to boxes 0 and 1. Adding in index order makes each box's child known before
    // its own click.
    for (int i = 0; i < 6; ++i) {
        dialogs.choices << QStringLiteral("cmdAdd");
        dialogs.entries << enter(parents[i], QStringLiteral("R-%1").arg(i));
        w->txt_Click(i);
        // An "Unknown" box with a known child offers only Add, Insert and Cancel.
        QCOMPARE(dialogs.offered.last(), QStringLiteral("cmdAdd cmdInsert cmdCancel"));
        QCOMPARE(w->txt[size_t(i)]->text(), parents[i]);
        // Each add on a box leaves gUnknown at "Known" and clears every other flag, as well as the
        // name and picture values.
        QCOMPARE(flags(), (QStringList{QString(), QString(), QString(), QString(), QStringLiteral("Known"),
                                       QString(), QString()}));
        QCOMPARE(gName, QString());
        QCOMPARE(gPicture, QString());
    }
    // Each add title names the child and the side being added.
    QCOMPARE(dialogs.titles.mid(1), (QStringList{QStringLiteral("Add Foal's Sire's Information"),
                                                 QStringLiteral("Add Foal's Dam's Information"),
                                                 QStringLiteral("Add Sire One's Sire's Information"),
                                                 QStringLiteral("Add Sire One's Dam's Information"),
                                                 QStringLiteral("Add Dam One's Sire's Information"),
                                                 QStringLiteral("Add Dam One's Dam's Information")}));
    QCOMPARE(texts(*w), boxes(kUnknown, {{0, parents[0]},
                                         {1, parents[1]},
                                         {2, parents[2]},
                                         {3, parents[3]},
                                         {4, parents[4]},
                                         {5, parents[5]}}));
    QCOMPARE(w->Text1[0]->text(), QStringLiteral("R-0"));
    QCOMPARE(w->Text1[1]->text(), QStringLiteral("R-1"));
    // Even boxes are sire positions and odd boxes dam positions: Dam One, from box 1, is stored
    // with Sex Dam, and her companion names her on the dam side.
    QCOMPARE(links(folder), (QStringList{QStringLiteral("Dam One|Grandsire B|Granddam B|Dam"),
                                         QStringLiteral("Foal|Sire One|Dam One|Sire"),
                                         QStringLiteral("Granddam A|Unknown|Unknown|Dam"),
                                         QStringLiteral("Granddam B|Unknown|Unknown|Dam"),
                                         QStringLiteral("Grandsire A|Unknown|Unknown|Sire"),
                                         QStringLiteral("Grandsire B|Unknown|Unknown|Sire"),
                                         QStringLiteral("Sire One|Grandsire A|Granddam A|Sire"),
                                         QStringLiteral("zzzzzDam One|Unknown|Dam One|Dam"),
                                         QStringLiteral("zzzzzFoal|Foal|Unknown|Sire"),
                                         QStringLiteral("zzzzzGranddam A|Unknown|Granddam A|Dam"),
                                         QStringLiteral("zzzzzGranddam B|Unknown|Granddam B|Dam"),
                                         QStringLiteral("zzzzzGrandsire A|Grandsire A|Unknown|Sire"),
                                         QStringLiteral("zzzzzGrandsire B|Grandsire B|Unknown|Sire"),
                                         QStringLiteral("zzzzzSire One|Sire One|Unknown|Sire")}));

    // An "Unknown" box whose child shows "Unknown" too takes no click.
    w->txt_Click(14);
    // Box 14's child is box 6 (2×6+2), which still shows "Unknown", so no chooser opened and
    // offered still holds the six lines of the loop.
    QCOMPARE(dialogs.offered.size(), 6);

    dialogs.choices << QStringLiteral("cmdEdit");
    dialogs.entries << enter(QStringLiteral("Grandsire Alpha"), QStringLiteral("R-2"));
    w->txt_Click(2);
    // A named ancestor offers all six actions besides Cancel.
    QCOMPARE(dialogs.offered.last(),
             QStringLiteral("cmdEdit cmdInsert cmdDelete cmdFront cmdUnknown cmdCancel"));
    // The edit title uses the name the horse had before the edit.
    QCOMPARE(dialogs.titles.last(), QStringLiteral("Edit Grandsire A's Information"));
    QCOMPARE(w->txt[2]->text(), QStringLiteral("Grandsire Alpha"));
    QCOMPARE(gEdit, QString());

    dialogs.choices << QStringLiteral("cmdDelete");
    // 6 is the answer that the deletion checks queue for Yes.
    scripted.answers << 6;
    w->txt_Click(5);
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text,
             QStringLiteral("ARE YOU SURE YOU WANT TO DELETE \r\n\nGranddam B\r\n\nFROM ALL PEDIGREES?"));
    QCOMPARE(scripted.messages[0].style, 308);
    QCOMPARE(scripted.messages[0].title, QStringLiteral("DELETION CONFIRMATION"));
    QCOMPARE(w->txt[5]->text(), kUnknown);
    QCOMPARE(gDelete, QString());
    // gDeleteFrom is "txt" for a deletion from a chart box and "ped" for one from the main box.
    QCOMPARE(gDeleteFrom, QStringLiteral("txt"));

    QVERIFY2(dialogs.done(), qPrintable(dialogs.errors.join(QLatin1String("; "))));
    // Granddam B's rows are gone and Dam One's dam reads "Unknown". The rename reached the horse's
    // record, its companion and Sire One's sire link.
    QCOMPARE(links(folder), (QStringList{QStringLiteral("Dam One|Grandsire B|Unknown|Dam"),
                                         QStringLiteral("Foal|Sire One|Dam One|Sire"),
                                         QStringLiteral("Granddam A|Unknown|Unknown|Dam"),
                                         QStringLiteral("Grandsire Alpha|Unknown|Unknown|Sire"),
                                         QStringLiteral("Grandsire B|Unknown|Unknown|Sire"),
                                         QStringLiteral("Sire One|Grandsire Alpha|Granddam A|Sire"),
                                         QStringLiteral("zzzzzDam One|Unknown|Dam One|Dam"),
                                         QStringLiteral("zzzzzFoal|Foal|Unknown|Sire"),
                                         QStringLiteral("zzzzzGranddam A|Unknown|Granddam A|Dam"),
                                         QStringLiteral("zzzzzGrandsire Alpha|Grandsire Alpha|Unknown|Sire"),
                                         QStringLiteral("zzzzzGrandsire B|Grandsire B|Unknown|Sire"),
                                         QStringLiteral("zzzzzSire One|Sire One|Unknown|Sire")}));
    QCOMPARE(scripted.messages.size(), 1);
    QVERIFY(!pointer::isHourglass());
}

// Add New Horse cancelled or refused: the window shows no horse, nothing is written.
void ChartClicksTest::addNewHorseEnds_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("name");
    QTest::newRow("cancelled, large") << true << true << QString();
    QTest::newRow("cancelled, small") << false << true << QString();
    // The engine's look-up ignores letter case.
    QTest::newRow("name taken, large") << true << false << QStringLiteral("wren");
    // Both spellings match the fixture's Wren.
    QTest::newRow("name taken, small") << false << false << QStringLiteral("Wren");
}

void ChartClicksTest::addNewHorseEnds() {
    QFETCH(bool, large);
    QFETCH(bool, cancelled);
    QFETCH(QString, name);
    ProgramFolder folder;
    family(folder);
    const QStringList before = registerRows(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(large);
    // The Undo button is enabled before the add, to show that the add leaves it enabled.
    w->TB1Button(MainWindow::kUndoButton)->setEnabled(true);
    dialogs.entries << (cancelled ? cancel() : enter(name, QString(), QStringLiteral("Dam")));
    // Runs while the dialog is open: the main box shows the placeholder "Add New Horse" and gNew
    // is "New".
    dialogs.opened = [&](HorseDialog&) {
        QCOMPARE(w->txtPed->text(), QStringLiteral("Add New Horse"));
        QCOMPARE(gNew, QStringLiteral("New"));
    };

    w->mnuAdd_Click();

    QVERIFY(dialogs.done());
    QCOMPARE(registerRows(folder), before);
    QVERIFY(w->txtPed->isHidden());
    QVERIFY(w->TB1Button(MainWindow::kUndoButton)->isEnabled());
    for (const QLabel* value : w->lblInfo)
        QCOMPARE(value->text(), kUnknown);
    QCOMPARE(gNew, QString());
    QCOMPARE(gName, QString());
    QCOMPARE(gReg, QString());
    QCOMPARE(gSex, QString());
    QVERIFY(!pointer::isHourglass());
    // A cancel empties every box and raises no message. A refusal shows the message with the name
    // as typed, keeps Text1[2] visible and empty, and leaves the placeholder in the large layout's
    // title.
    if (cancelled) {
        QCOMPARE(scripted.messages.size(), 0);
        QCOMPARE(gCancel, QStringLiteral("No"));
        QVERIFY(w->Text1[2]->isHidden());
        QCOMPARE(texts(*w), QStringList(30, QString()));
        if (large)
            QCOMPARE(w->lblPedTitle->text(), kNoHorseTitle);
    } else {
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].text,
                 name + QStringLiteral(" already exists, use INSERT instead of ADD"));
        QCOMPARE(scripted.messages[0].style, 16);
        QCOMPARE(scripted.messages[0].title, QStringLiteral("Duplicate Horse"));
        QVERIFY(!w->Text1[2]->isHidden());
        QCOMPARE(w->Text1[2]->text(), QString());
        if (large)
            QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Pedigree of Add New Horse"));
    }
}

// A mare added during a hypothetical mating, with no picture chosen right after an edit left one in the
// horse dialog values.
void ChartClicksTest::addNewHorseEndsHypotheticalMating() {
    ProgramFolder folder;
    family(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    // Hypothetical mating mode sets gChartMode to "Hypo"; the add below must leave that mode.
    w->mnuHypo_Click();
    QCOMPARE(gChartMode, QStringLiteral("Hypo"));
    // A stale picture path, as an earlier edit could leave it; the add must store "Unknown" in
    // Picture instead.
    gPicture = QStringLiteral("/pictures/storm.jpg");
    dialogs.entries << enter(QStringLiteral("Bright Morning"), QString(), QStringLiteral("Dam"),
                             QStringLiteral("Grey"));

    w->mnuAdd_Click();

    QVERIFY(dialogs.done());
    QCOMPARE(gChartMode, QString());
    // Leaving the mode hides both parent pick lists and the mating label.
    QVERIFY(w->dbcboSire->isHidden());
    QVERIFY(w->dbcboDam->isHidden());
    QVERIFY(w->lblhypo->isHidden());
    QCOMPARE(w->txtPed->text(), QStringLiteral("Bright Morning"));
    QCOMPARE(texts(*w), QStringList(30, kUnknown));
    QCOMPARE(w->Text1[0]->text(), QString());
    QCOMPARE(w->Text1[1]->text(), QString());
    QCOMPARE(w->Text1[2]->text(), kUnknown);
    QCOMPARE(w->lblInfo[2]->text(), QStringLiteral("Grey"));
    // Every field left empty is stored as "Unknown", and Original stays NULL, shown as <null>, on
    // both rows that the add writes.
    QCOMPARE(
        querySql(folder.databasePath(),
                 QStringLiteral("SELECT prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, "
                                "markings, birthdate, nickname, awards, Picture, Original FROM Pedigree "
                                "WHERE prodogy LIKE '%Bright Morning' ORDER BY rowid")),
        (QStringList{QStringLiteral("Bright Morning|Unknown|Unknown|Unknown|Dam|Unknown|Grey|Unknown|"
                                    "Unknown|Unknown|Unknown|Unknown|Unknown|Unknown|<null>"),
                     QStringLiteral("zzzzzBright Morning|Unknown|Bright Morning|Unknown|Dam|Unknown|"
                                    "Grey|Unknown|Unknown|Unknown|Unknown|Unknown|Unknown|Unknown|<null>")}));
    QCOMPARE(scripted.messages.size(), 0);
}

// Both parents picked on a mating whose sides run back seven generations (Storm King is his own sire's
// sire, Wren her own dam): the horse added next has no ancestors, in the hidden lists that a pedigree
// prints from as on the chart.
void ChartClicksTest::addNewHorseAfterAMatingKeepsNoAncestry() {
    QFETCH(bool, large);
    ProgramFolder folder;
    family(folder);
    // Makes two loops: Old Thunder's sire becomes Storm King and Wren becomes her own dam, so the
    // mating's hidden lists fill down to the deepest generation.
    runSql(folder.databasePath(), QStringLiteral("UPDATE Pedigree SET sire = 'Storm King' WHERE prodogy = "
                                                 "'Old Thunder'; UPDATE Pedigree SET dam = 'Wren' WHERE "
                                                 "prodogy = 'Wren'"));
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(large);
    w->mnuHypo_Click();
    pick(w->dbcboSire, QStringLiteral("Storm King"));
    pick(w->dbcboDam, QStringLiteral("Wren"));
    // Before the add, the hidden lists hold the mating's ancestry down to Text4(31) and Text5(0).
    QCOMPARE(w->Text3(1).text(), QStringLiteral("SK-1"));
    QCOMPARE(w->Text2(2).text(), QStringLiteral("Best Mare 2004"));
    QCOMPARE(w->Text4(31).text(), QStringLiteral("Wren"));
    QCOMPARE(w->Text5(0).text(), QStringLiteral("Old Thunder"));
    // A mare with awards; Text2(0) shows them after the add.
    dialogs.entries << [](HorseDialog& d) {
        d.txtName->setText(QStringLiteral("Bright Morning"));
        d.optMare->setChecked(true);
        d.txtAwards->setPlainText(QStringLiteral("Best Foal 2024"));
        d.cmdOk->click();
    };

    w->mnuAdd_Click();

    QVERIFY(dialogs.done());
    QCOMPARE(w->txtPed->text(), QStringLiteral("Bright Morning"));
    QCOMPARE(texts(*w), QStringList(30, kUnknown));
    QCOMPARE(w->Text2(0).text(), QStringLiteral("Best Foal 2024"));
    // Every deeper entry must read "Unknown"; any stale name would be printed as the new horse's
    // ancestor.
    for (int i = 1; i <= 14; ++i) {
        QCOMPARE(w->Text2(i).text(), kUnknown);
        QCOMPARE(w->Text3(i).text(), kUnknown);
    }
    for (int i = 0; i <= 31; ++i)
        QCOMPARE(w->Text4(i).text(), kUnknown);
    for (int i = 0; i <= 63; ++i)
        QCOMPARE(w->Text5(i).text(), kUnknown);
    QCOMPARE(w->Text1[0]->text(), QString());
    QCOMPARE(w->Text1[1]->text(), QString());
    QCOMPARE(scripted.messages.size(), 0);
}

// The mouse rested on a name, so its accomplishments stand in the panel's place: Add New Horse shows the
// panel, while its dialog is open and after the add.
void ChartClicksTest::addNewHorseShowsThePanel() {
    QFETCH(bool, large);
    ProgramFolder folder;
    family(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(large);
    QCOMPARE(w->txt[0]->text(), QStringLiteral("Stormy Day"));
    // Resting the mouse on box 2 shows that horse's awards in place of the info panel.
    w->txt_MouseMove(2);
    QVERIFY(!w->lblAwards->isHidden());
    QVERIFY(w->infoPanel->isHidden());
    QCOMPARE(w->lblAwards->text(), QStringLiteral("Champion 2001"));
    bool popUpDuring = true, panelDuring = false;
    // Records the popup and the panel while the dialog is open, then adds a mare.
    dialogs.entries << [&](HorseDialog& d) {
        popUpDuring = !w->lblAwards->isHidden();
        panelDuring = !w->infoPanel->isHidden();
        enter(QStringLiteral("Bright Morning"), QString(), QStringLiteral("Dam"))(d);
    };

    w->mnuAdd_Click();

    QVERIFY(dialogs.done());
    QVERIFY(!popUpDuring);
    QVERIFY(panelDuring);
    QCOMPARE(w->txtPed->text(), QStringLiteral("Bright Morning"));
    QVERIFY(w->lblAwards->isHidden());
    QVERIFY(!w->infoPanel->isHidden());
    QCOMPARE(w->lblInfo[5]->text(), QStringLiteral("Dam"));
}

// A fault at each write of an add: the error is shown, the register is exactly as before, the chart
// claims no horse that is not there, and the next add of the same horse goes through.
void ChartClicksTest::addFault_data() {
    QTest::addColumn<bool>("fromChart");
    QTest::addColumn<QString>("when");
    // Adding a dam on box 3 rewrites the dam link of its child, Stormy Day. The menu add writes
    // only the horse record and its companion, so it has no link row.
    QTest::newRow("chart: child's link") << true << QStringLiteral("UPDATE OF dam ON Pedigree");
    QTest::newRow("chart: horse record")
        << true << QStringLiteral("INSERT ON Pedigree WHEN NEW.prodogy = 'Dawn Mist'");
    QTest::newRow("chart: companion record")
        << true << QStringLiteral("INSERT ON Pedigree WHEN NEW.prodogy = 'zzzzzDawn Mist'");
    QTest::newRow("new horse: horse record")
        << false << QStringLiteral("INSERT ON Pedigree WHEN NEW.prodogy = 'Dawn Mist'");
    QTest::newRow("new horse: companion record")
        << false << QStringLiteral("INSERT ON Pedigree WHEN NEW.prodogy = 'zzzzzDawn Mist'");
}

void ChartClicksTest::addFault() {
    QFETCH(bool, fromChart);
    QFETCH(QString, when);
    ProgramFolder folder;
    family(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    QCOMPARE(w->txt[3]->text(), kUnknown); // the dam of Stormy Day, in box 0
    // Installs a trigger, dropped further down by its name "fault", that makes the chosen write
    // fail.
    injectFault(folder, when);
    // Taken after the trigger is in place, so any difference from it can only be a row left by the
    // failed add.
    const QStringList before = registerRows(folder);
    auto add = [&] {
        if (fromChart) {
            dialogs.choices << QStringLiteral("cmdAdd");
            dialogs.entries << enter(QStringLiteral("Dawn Mist"), QStringLiteral("DM-1"));
            w->txt_Click(3);
        } else {
            dialogs.entries << enter(QStringLiteral("Dawn Mist"), QStringLiteral("DM-1"),
                                     QStringLiteral("Dam"));
            w->mnuAdd_Click();
        }
    };

    add();

    QVERIFY(dialogs.done());
    QCOMPARE(scripted.messages.size(), 1);
    QVERIFY2(scripted.messages[0].text.contains(QLatin1String("injected fault")),
             qPrintable(scripted.messages[0].text));
    // A failed write is reported with style 0, unlike the duplicate and name messages.
    QCOMPARE(scripted.messages[0].style, 0);
    QCOMPARE(registerRows(folder), before);
    QVERIFY(!texts(*w).contains(QStringLiteral("Dawn Mist")));
    if (fromChart) {
        QCOMPARE(w->txt[3]->text(), kUnknown);
        QCOMPARE(w->txtPed->text(), QStringLiteral("Grandchild"));
    } else {
        QVERIFY(w->txtPed->isHidden());
        QCOMPARE(w->lblPedTitle->text(), kNoHorseTitle);
    }
    // An add on a chart box leaves gUnknown at "Known" and gCancel at "No"; the menu add leaves
    // every flag empty.
    QCOMPARE(flags(), (QStringList{QString(), QString(), QString(), QString(),
                                   fromChart ? QStringLiteral("Known") : QString(),
                                   fromChart ? QStringLiteral("No") : QString(), QString()}));
    QCOMPARE(gNew, QString());
    QVERIFY(!pointer::isHourglass());

    // With the trigger gone, the same add must go through, so the failed attempt left nothing that
    // blocks the name.
    runSql(folder.databasePath(), QStringLiteral("DROP TRIGGER fault"));
    add();
    QVERIFY(dialogs.done());
    // Still one message: the retry raised none.
    QCOMPARE(scripted.messages.size(), 1);
    const QStringList expected = fromChart ? QStringList{QStringLiteral("Stormy Day|Storm King|Dawn Mist"),
                                                         QStringLiteral("Dawn Mist|Unknown|Unknown"),
                                                         QStringLiteral("zzzzzDawn Mist|Unknown|Dawn Mist")}
                                           : QStringList{QStringLiteral("Dawn Mist|Unknown|Unknown"),
                                                         QStringLiteral("zzzzzDawn Mist|Unknown|Dawn Mist")};
    // In rowid order, Stormy Day's existing row (whose dam link was rewritten) comes first, then
    // the horse and its companion in the order they were inserted.
    QCOMPARE(querySql(folder.databasePath(), QStringLiteral("SELECT prodogy, sire, dam FROM Pedigree WHERE "
                                                            "prodogy LIKE '%Dawn Mist' OR dam = 'Dawn Mist' "
                                                            "ORDER BY rowid")),
             expected);
}

// A dam added under a name that is taken (in another letter case): refused, nothing written, the box
// still "Unknown" after the refill, the horse dialog values cleared.
void ChartClicksTest::addRefusesTakenName() {
    ProgramFolder folder;
    family(folder);
    const QStringList before = registerRows(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(false);
    dialogs.choices << QStringLiteral("cmdAdd");
    // The name is Old Thunder in capitals. No sex is given, since box 3 is a dam position.
    dialogs.entries << enter(QStringLiteral("OLD THUNDER"), QStringLiteral("OT-9"), QString(),
                             QStringLiteral("Black"));
    // Starts as true, so the check fails if no message is ever shown.
    bool hourglassAtMessage = true; // the dialog's OK left it on
    scripted.onMessage = [&](const ScriptedServices::Message&) {
        hourglassAtMessage = pointer::isHourglass();
    };

    w->txt_Click(3);

    QVERIFY(dialogs.done());
    QVERIFY(!hourglassAtMessage);
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text,
             QStringLiteral("OLD THUNDER already exists, use INSERT instead of ADD"));
    QCOMPARE(scripted.messages[0].style, 16);
    QCOMPARE(scripted.messages[0].title, QStringLiteral("Duplicate Horse"));
    QCOMPARE(registerRows(folder), before);
    QCOMPARE(w->txt[3]->text(), kUnknown);
    // Every value of the horse dialog is cleared after a refusal, as is gAdd.
    for (const QString* value : {&gName, &gSex, &gPicture, &gColor, &gBreed, &gAwards, &gAdd})
        QCOMPARE(*value, QString());
}

// The click ends without a refill: a cancel in the chooser or the horse dialog, a deletion answered No.
// The register stays as it was and the action flags are back.
void ChartClicksTest::clickEndsWithoutRefill_data() {
    // Box 5 shows Wren and box 3 shows "Unknown" in the family fixture.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("dialog"); // the horse dialog opens, and is cancelled
    // Expected gUnknown: "Known" whenever the clicked box is an "Unknown" one.
    QTest::addColumn<QString>("unknown");
    QTest::newRow("chooser cancelled on a horse") << 5 << QStringLiteral("cmdCancel") << false << QString();
    QTest::newRow("chooser cancelled on Unknown")
        << 3 << QStringLiteral("cmdCancel") << false << QStringLiteral("Known");
    QTest::newRow("edit cancelled") << 5 << QStringLiteral("cmdEdit") << true << QString();
    QTest::newRow("add cancelled") << 3 << QStringLiteral("cmdAdd") << true << QStringLiteral("Known");
    QTest::newRow("deletion answered No") << 5 << QStringLiteral("cmdDelete") << false << QString();
}

void ChartClicksTest::clickEndsWithoutRefill() {
    QFETCH(int, box);
    QFETCH(QString, choice);
    QFETCH(bool, dialog);
    QFETCH(QString, unknown);
    ProgramFolder folder;
    family(folder);
    const QStringList before = registerRows(folder);
    ScriptedServices scripted;
    // 7 is the answer used for No; only the deletion row reaches a question.
    scripted.answers << 7;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    // A refill would overwrite this marker, since box 29 shows "Unknown" in this fixture.
    w->txt[29]->setText(QStringLiteral("not refilled"));
    dialogs.choices << choice;
    if (dialog)
        dialogs.entries << cancel();

    w->txt_Click(box);

    QVERIFY2(dialogs.done(), qPrintable(dialogs.errors.join(QLatin1String("; "))));
    QCOMPARE(registerRows(folder), before);
    QCOMPARE(w->txt[29]->text(), QStringLiteral("not refilled"));
    // A cancel in the chooser or the dialog leaves gCancel at "No"; a deletion answered No leaves
    // it empty.
    const bool cancelled = choice == QLatin1String("cmdCancel") || dialog;
    QCOMPARE(flags(), (QStringList{QString(), QString(), QString(), QString(), unknown,
                                   cancelled ? QStringLiteral("No") : QString(), QString()}));
    QVERIFY(!pointer::isHourglass());
}

// Move acts inside the chooser and sets no flag: the click writes nothing and ends with its refill.
void ChartClicksTest::moveSetsNoFlagAndRefills() {
    ProgramFolder folder;
    family(folder);
    const QStringList before = registerRows(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    w->txt[29]->setText(QStringLiteral("not refilled"));
    dialogs.choices << QStringLiteral("cmdFront");

    w->txt_Click(5);

    QVERIFY(dialogs.done());
    // The refill replaced the marker.
    QVERIFY(w->txt[29]->text() != QLatin1String("not refilled"));
    QCOMPARE(registerRows(folder), before);
    QCOMPARE(flags(), QStringList(7, QString()));
    QCOMPARE(scripted.messages.size(), 0);
}

void ChartClicksTest::replaceWithUnknown() {
    QFETCH(bool, large);
    ProgramFolder folder;
    family(folder);
    // Wren's whole row joined into one string, to show that the replace leaves it untouched.
    const QString wren =
        querySql(folder.databasePath(), QStringLiteral("SELECT * FROM Pedigree WHERE prodogy = 'Wren'"))
            .join(QString());
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(large);
    QCOMPARE(w->txt[5]->text(), QStringLiteral("Wren"));
    dialogs.choices << QStringLiteral("cmdUnknown");

    w->txt_Click(5);

    QVERIFY(dialogs.done());
    QCOMPARE(scripted.messages.size(), 0);
    // Only the child's link changes: Storm Child's dam now reads "Unknown".
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT sire, dam FROM Pedigree WHERE prodogy = 'Storm Child'")),
             QStringList{QStringLiteral("Storm King|Unknown")});
    QCOMPARE(querySql(folder.databasePath(), QStringLiteral("SELECT * FROM Pedigree WHERE prodogy = 'Wren'"))
                 .join(QString()),
             wren);
    QCOMPARE(w->txt[5]->text(), kUnknown);
    // Boxes 12 and 13 hold box 5's parents, and boxes 26 to 29 hold theirs (2k+2 and 2k+3 applied
    // twice).
    for (int ancestor : {12, 13, 26, 27, 28, 29})
        QCOMPARE(w->txt[size_t(ancestor)]->text(), kUnknown);
    QCOMPARE(gUnknown, QString());
    // Its connection is gone: the file can be written at once by another.
    runSql(folder.databasePath(),
           QStringLiteral("UPDATE Pedigree SET Color = 'Grey' WHERE prodogy = 'Wren'"));
}

// Insert moves the pick list of the position over the box and shows it, with no refill; the next click
// on a chart box hides it again, even an empty box's.
void ChartClicksTest::insertPlacesPickList() {
    QFETCH(bool, large);
    ProgramFolder folder;
    family(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(large);
    w->txt[29]->setText(QStringLiteral("not refilled"));
    dialogs.choices << QStringLiteral("cmdInsert") << QStringLiteral("cmdInsert");

    w->txt_Click(7); // "Unknown", the dam of box 2
    // Box 7 is odd, so a dam position, and the dam list appears exactly where the box is.
    QVERIFY(!w->dbcboInsertDam->isHidden());
    QVERIFY(w->dbcboInsertSire->isHidden());
    QCOMPARE(w->dbcboInsertDam->pos(), w->txt[7]->pos());
    // gInsertIndex remembers the box that the next pick applies to.
    QCOMPARE(gInsertIndex, 7);
    QCOMPARE(gInsert, QString());
    QCOMPARE(w->txt[29]->text(), QStringLiteral("not refilled"));

    // Box 4 is even, so a sire position: the sire list replaces the dam list.
    w->txt_Click(4); // Storm King, a sire position
    QVERIFY(w->dbcboInsertDam->isHidden());
    QVERIFY(!w->dbcboInsertSire->isHidden());
    QCOMPARE(w->dbcboInsertSire->pos(), w->txt[4]->pos());
    QCOMPARE(gInsertIndex, 4);

    // Box 20 is emptied, so its click offers no chooser (offered stays at two) but still hides the
    // list.
    w->txt[20]->clear();
    w->txt_Click(20);
    QVERIFY(w->dbcboInsertSire->isHidden());
    QVERIFY(dialogs.done());
    QCOMPARE(dialogs.offered.size(), 2);

    // A click on the main box hides either list, whatever is chosen then.
    for (const int box : {7, 4}) {
        // Insert places a list and then the main box's chooser is cancelled; the list must be
        // hidden all the same.
        dialogs.choices << QStringLiteral("cmdInsert") << QStringLiteral("cmdCancel");
        w->txt_Click(box);
        QVERIFY(!w->dbcboInsertDam->isHidden() || !w->dbcboInsertSire->isHidden());
        w->txtPed_Click();
        QVERIFY(w->dbcboInsertDam->isHidden());
        QVERIFY(w->dbcboInsertSire->isHidden());
    }
    QVERIFY(dialogs.done());
}

// Renames of an ancestor (box 5, Wren) and of the main horse (Grandchild), a change of letter case
// among them: accepted when the record the look-up finds is the horse's own, refused when another's.
void ChartClicksTest::rename_data() {
    QTest::addColumn<int>("box"); // -1: the main box
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("extraRow"); // a row added to the fixture, or ""
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ancestor, new name") << 5 << QStringLiteral("Jenny Wren") << QString() << true;
    QTest::newRow("ancestor, letter case only") << 5 << QStringLiteral("WREN") << QString() << true;
    QTest::newRow("ancestor, another horse's name")
        << 5 << QStringLiteral("Storm King") << QString() << false;
    QTest::newRow("ancestor, another horse's name in other case")
        << 5 << QStringLiteral("storm king") << QString() << false;
    // With a 'wren' row present, WREN matches a record other than Wren's own.
    QTest::newRow("ancestor, case only, yet another row has that name")
        << 5 << QStringLiteral("WREN") << QStringLiteral("wren") << false;
    QTest::newRow("main box, letter case only") << -1 << QStringLiteral("GRANDCHILD") << QString() << true;
    QTest::newRow("main box, another horse's name") << -1 << QStringLiteral("Wren") << QString() << false;
}

void ChartClicksTest::rename() {
    QFETCH(int, box);
    QFETCH(QString, newName);
    QFETCH(QString, extraRow);
    QFETCH(bool, accepted);
    ProgramFolder folder;
    family(folder);
    // The extra row has no companion record and sets only its name and links.
    if (!extraRow.isEmpty())
        runSql(folder.databasePath(), QStringLiteral("INSERT INTO Pedigree (prodogy, sire, dam) VALUES "
                                                     "('%1', 'Unknown', 'Unknown')")
                                          .arg(extraRow));
    const QStringList before = registerRows(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    const QString old = box < 0 ? QStringLiteral("Grandchild") : QStringLiteral("Wren");
    QCOMPARE(box < 0 ? w->txtPed->text() : w->txt[size_t(box)]->text(), old);
    dialogs.choices << QStringLiteral("cmdEdit");
    dialogs.entries << enter(newName, box < 0 ? QStringLiteral("G-1") : QStringLiteral("W-7"));
    // The dialog's OK leaves the hourglass on; the pointer is normal again once it has closed.
    QStringList pointerAtMessages;
    scripted.onMessage = [&](const ScriptedServices::Message&) {
        pointerAtMessages << (pointer::isHourglass() ? QStringLiteral("hourglass")
                                                     : QStringLiteral("normal"));
    };

    if (box < 0)
        w->txtPed_Click();
    else
        w->txt_Click(box);

    QVERIFY(dialogs.done());
    QVERIFY(!pointer::isHourglass());
    QCOMPARE(pointerAtMessages, accepted ? QStringList() : QStringList{QStringLiteral("normal")});
    QCOMPARE(dialogs.titles, QStringList{QStringLiteral("Edit ") + old + QStringLiteral("'s Information")});
    // gEdit ends at "No" only after an accepted edit of the main box, as mainBoxEditAndDelete also
    // shows.
    QCOMPARE(gEdit, accepted && box < 0 ? QStringLiteral("No") : QString());
    const QString shown = box < 0 ? w->txtPed->text() : w->txt[size_t(box)]->text();
    if (!accepted) {
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].text,
                 newName + QStringLiteral(" already exists, use INSERT instead of EDIT"));
        QCOMPARE(scripted.messages[0].style, 16);
        QCOMPARE(scripted.messages[0].title, QStringLiteral("Duplicate Horse"));
        QCOMPARE(registerRows(folder), before);
        QCOMPARE(shown, old);
        return;
    }
    QCOMPARE(scripted.messages.size(), 0);
    QCOMPARE(shown, newName);
    QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Pedigree of ") + w->txtPed->text());
    // Exact comparisons: the old spelling is gone from every name and link.
    const QString rows =
        QStringLiteral("SELECT prodogy, sire, dam FROM Pedigree WHERE prodogy COLLATE BINARY "
                       "IN ('%1', 'zzzzz%1') OR sire COLLATE BINARY = '%1' OR dam COLLATE "
                       "BINARY = '%1' ORDER BY rowid");
    // The old spelling appears in no name and no link.
    QCOMPARE(querySql(folder.databasePath(), rows.arg(old)), QStringList());
    // Grandchild is stored as a Dam, so her companion names her on the dam side.
    if (box < 0)
        QCOMPARE(querySql(folder.databasePath(), rows.arg(newName)),
                 (QStringList{QStringLiteral("GRANDCHILD|Stormy Day|Storm Child"),
                              QStringLiteral("zzzzzGRANDCHILD|Unknown|GRANDCHILD")}));
    else
        QCOMPARE(querySql(folder.databasePath(), rows.arg(newName)),
                 (QStringList{newName + QStringLiteral("|Unknown|Unknown"),
                              QStringLiteral("zzzzz") + newName + QStringLiteral("|Unknown|") + newName,
                              QStringLiteral("Storm Child|Storm King|") + newName,
                              QStringLiteral("Storm Kingdom|Unknown|") + newName,
                              QStringLiteral("Lone Star|Storm Kingdom|") + newName}));
}

// A name on the chart whose record is gone: Edit, Replace with Unknown and Add tell the user and write
// nothing.
void ChartClicksTest::noRecord_data() {
    QTest::addColumn<int>("box"); // -1: the main box
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("message");
    QTest::newRow("edit") << 1 << QStringLiteral("cmdEdit")
                          << QStringLiteral("Storm Child has no record in the register.");
    QTest::newRow("replace, child without record")
        << 5 << QStringLiteral("cmdUnknown") << QStringLiteral("Storm Child has no record in the register.");
    QTest::newRow("add, child without record")
        << 3 << QStringLiteral("cmdAdd")
        << QStringLiteral("Stormy Day has no record in the register, so no sire or "
                          "dam can be added to it.");
    QTest::newRow("main box edit") << -1 << QStringLiteral("cmdEdit")
                                   << QStringLiteral("Grandchild has no record in the register.");
}

void ChartClicksTest::noRecord() {
    QFETCH(int, box);
    QFETCH(QString, choice);
    QFETCH(QString, message);
    ProgramFolder folder;
    family(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(false);
    // The records are deleted after the window is loaded, so the chart still shows the names.
    runSql(folder.databasePath(), QStringLiteral("DELETE FROM Pedigree WHERE prodogy IN "
                                                 "('Storm Child', 'Stormy Day', 'Grandchild')"));
    const QStringList before = registerRows(folder);
    dialogs.choices << choice;

    if (box < 0)
        w->txtPed_Click();
    else
        w->txt_Click(box);

    QVERIFY(dialogs.done()); // no horse dialog opened
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text, message);
    QCOMPARE(scripted.messages[0].style, 48);
    QCOMPARE(registerRows(folder), before);
    // The add leaves gUnknown at "Known", as a successful add does.
    QCOMPARE(flags(), (QStringList{QString(), QString(), QString(), QString(),
                                   choice == QLatin1String("cmdAdd") ? QStringLiteral("Known") : QString(),
                                   QString(), QString()}));
}

// Fields without a value (an older file's records): shown as "Unknown" in the horse dialog, and the
// values given there are stored.
void ChartClicksTest::fieldsWithoutValue() {
    ProgramFolder folder;
    family(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    // Set after the window loaded; setMainText then loads Lone Star with a NULL reg.
    runSql(folder.databasePath(),
           QStringLiteral("UPDATE Pedigree SET reg = NULL WHERE prodogy = 'Lone Star'"));
    w->setMainText(QStringLiteral("Lone Star"));
    dialogs.choices << QStringLiteral("cmdEdit");
    dialogs.entries << [](HorseDialog& d) {
        QCOMPARE(d.txtReg->text(), QStringLiteral("Unknown"));
        QCOMPARE(d.cboBreed->currentText(), QStringLiteral("Unknown"));
        QCOMPARE(d.txtColor->text(), QStringLiteral("Unknown"));
        QCOMPARE(d.txtPicture->text(), QStringLiteral("Unknown"));
        d.txtReg->setText(QStringLiteral("LS-2"));
        d.txtColor->setText(QStringLiteral("Grey"));
        d.cmdOk->click();
    };

    w->txtPed_Click();

    QVERIFY(dialogs.done());
    QCOMPARE(scripted.messages.size(), 0);
    // The given reg and colour are stored; breed and Picture, left as shown, are stored as
    // "Unknown".
    QCOMPARE(querySql(folder.databasePath(), QStringLiteral("SELECT reg, Color, breed, Picture FROM Pedigree "
                                                            "WHERE prodogy = 'Lone Star'")),
             QStringList{QStringLiteral("LS-2|Grey|Unknown|Unknown")});
    QCOMPARE(w->lblInfo[2]->text(), QStringLiteral("Grey"));
}

// The main box: an edit that keeps the name, a deletion answered No (the chart was refilled once before
// the question), and one answered Yes.
void ChartClicksTest::mainBoxEditAndDelete() {
    QFETCH(bool, large);
    ProgramFolder folder;
    family(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(large);

    dialogs.choices << QStringLiteral("cmdEdit");
    dialogs.entries << enter(QStringLiteral("Grandchild"), QStringLiteral("G-2"), QString(),
                             QStringLiteral("Dun"));
    w->txtPed_Click();
    // The main box offers only Edit, Delete and Cancel.
    QCOMPARE(dialogs.offered.last(), QStringLiteral("cmdEdit cmdDelete cmdCancel"));
    QCOMPARE(w->txtPed->text(), QStringLiteral("Grandchild"));
    QCOMPARE(w->Text1[2]->text(), QStringLiteral("G-2"));
    QCOMPARE(w->lblInfo[2]->text(), QStringLiteral("Dun"));
    // LIKE '%Grandchild' matches the horse and its companion; the edit wrote the reg and colour to
    // both.
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT reg, Color FROM Pedigree WHERE prodogy LIKE '%Grandchild'")),
             (QStringList{QStringLiteral("G-2|Dun"), QStringLiteral("G-2|Dun")}));
    QCOMPARE(gEdit, QStringLiteral("No"));
    // gPedClick is clear after the main-box click has finished.
    QCOMPARE(gPedClick, QString());

    dialogs.choices << QStringLiteral("cmdDelete");
    scripted.answers << 7;
    // The chart is refilled before the question, so the marker is replaced even though the answer
    // is No.
    w->txt[29]->setText(QStringLiteral("refilled before the question"));
    w->txtPed_Click();
    QCOMPARE(scripted.messages.last().text, QStringLiteral("ARE YOU SURE YOU WANT TO DELETE "
                                                           "\r\n\nGrandchild\r\n\nFROM ALL PEDIGREES?"));
    QCOMPARE(scripted.messages.last().style, 308);
    QCOMPARE(w->txt[29]->text(), kUnknown);
    QCOMPARE(gDelete, QString());
    QVERIFY(!w->txtPed->isHidden());

    dialogs.choices << QStringLiteral("cmdDelete");
    scripted.answers << 6;
    w->txtPed_Click();
    QVERIFY(dialogs.done());
    QCOMPARE(scripted.messages.size(), 2);
    QCOMPARE(gDelete, QString());
    QCOMPARE(gDeleteFrom, QStringLiteral("ped"));
    QVERIFY(w->txtPed->isHidden());
    // After the deletion no horse is loaded: the main box is hidden and every box is empty.
    QCOMPARE(texts(*w), QStringList(30, QString()));
    if (large)
        QCOMPARE(w->lblPedTitle->text(), kNoHorseTitle);
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT count(*) FROM Pedigree WHERE prodogy LIKE '%Grandchild'")),
             QStringList{QStringLiteral("0")});
}

// The program's own modal windows on a real click: the chooser and the horse dialog opened by exec and
// answered while open.
void ChartClicksTest::modalWindowsFromARealClick() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("one_horse.sql")});
    ScriptedServices scripted;
    gActivated = QStringLiteral("Yes");
    auto w = std::make_unique<MainWindow>(true);
    w->show();
    // The real mouse click below needs the window exposed on screen.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->txt[1]->text(), kUnknown);
    // The callback receives each modal window while its exec runs and answers it by its type.
    ModalAnswerer answer([](QWidget* modal) {
        if (auto* chooser = qobject_cast<ActionChooser*>(modal)) {
            QTest::mouseClick(chooser->cmdAdd, Qt::LeftButton);
        } else if (auto* dialog = qobject_cast<HorseDialog*>(modal)) {
            // keyClicks sends real key events to the name field.
            QTest::keyClicks(dialog->txtName, QStringLiteral("Quiet Brook"));
            QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
        }
    });

    QTest::mouseClick(w->txt[1], Qt::LeftButton);

    QCOMPARE(w->txt[1]->text(), QStringLiteral("Quiet Brook"));
    // Box 1 is a dam position, so Quiet Brook is stored as a Dam, with "Unknown" as her reg
    // because none was typed. Current Horse's existing row, with its rewritten dam link, comes
    // first in rowid order.
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT prodogy, sire, dam, reg, Sex FROM Pedigree ORDER BY rowid")),
             (QStringList{QStringLiteral("Current Horse|Unknown|Quiet Brook|C-1|Sire"),
                          QStringLiteral("zzzzzCurrent Horse|Current Horse|Unknown|C-1|Sire"),
                          QStringLiteral("Quiet Brook|Unknown|Unknown|Unknown|Dam"),
                          QStringLiteral("zzzzzQuiet Brook|Unknown|Quiet Brook|Unknown|Dam")}));
    QCOMPARE(scripted.messages.size(), 0);
    QVERIFY(!pointer::isHourglass());
}

// "Unknown" stands for a missing parent and "zzzzz" begins every companion record's name: no caller of
// the horse dialog takes either as a new name, in any letter case. The dialog says why and stays open
// with the entries; nothing is written.
void ChartClicksTest::reservedNamesRefusedByEveryCaller_data() {
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString unknown =
        QStringLiteral("\"Unknown\" stands for a missing sire or dam and cannot be a horse's "
                       "name. Please enter another name.");
    const QString prefix = QStringLiteral("Names beginning with \"zzzzz\" are kept for the register's own "
                                          "records. Please enter another name.");
    // Five callers times five spellings give 25 rows; addRow fills the %s from its arguments.
    for (const char* caller :
         {"Add New Horse", "add a sire", "add a dam", "edit an ancestor", "edit the main box"}) {
        QTest::addRow("%s: Unknown", caller) << caller << QStringLiteral("Unknown") << unknown;
        QTest::addRow("%s: unknown", caller) << caller << QStringLiteral("unknown") << unknown;
        QTest::addRow("%s: UNKNOWN", caller) << caller << QStringLiteral("UNKNOWN") << unknown;
        QTest::addRow("%s: zzzzzGhost", caller) << caller << QStringLiteral("zzzzzGhost") << prefix;
        QTest::addRow("%s: ZZZZZghost", caller) << caller << QStringLiteral("ZZZZZghost") << prefix;
    }
}

void ChartClicksTest::reservedNamesRefusedByEveryCaller() {
    QFETCH(QString, caller);
    QFETCH(QString, name);
    QFETCH(QString, message);
    ProgramFolder folder;
    family(folder);
    const QStringList before = registerRows(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    bool stayedOpen = false;
    // After OK, a result other than Accepted means the dialog stayed open with the entries kept;
    // Cancel then closes it so its exec returns.
    dialogs.entries << [&](HorseDialog& d) {
        enter(name, QStringLiteral("R-1"), QStringLiteral("Sire"))(d);
        stayedOpen = d.result() != QDialog::Accepted;
        if (stayedOpen) {
            QCOMPARE(d.txtName->text(), name);
            QCOMPARE(d.txtReg->text(), QStringLiteral("R-1"));
            d.cmdCancel->click();
        }
    };
    // Boxes 12 and 3 are "Unknown" parents of Wren and of Stormy Day; box 5 is Wren.
    if (caller == QLatin1String("Add New Horse")) {
        w->mnuAdd_Click();
    } else if (caller == QLatin1String("add a sire")) {
        QCOMPARE(w->txt[12]->text(), kUnknown); // Wren's sire
        dialogs.choices << QStringLiteral("cmdAdd");
        w->txt_Click(12);
    } else if (caller == QLatin1String("add a dam")) {
        QCOMPARE(w->txt[3]->text(), kUnknown); // Stormy Day's dam
        dialogs.choices << QStringLiteral("cmdAdd");
        w->txt_Click(3);
    } else if (caller == QLatin1String("edit an ancestor")) {
        QCOMPARE(w->txt[5]->text(), QStringLiteral("Wren"));
        dialogs.choices << QStringLiteral("cmdEdit");
        w->txt_Click(5);
    } else {
        dialogs.choices << QStringLiteral("cmdEdit");
        w->txtPed_Click();
    }

    QVERIFY2(dialogs.done(), qPrintable(dialogs.errors.join(QLatin1String("; "))));
    QVERIFY(stayedOpen);
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text, message);
    // The message style is 48 and its title is "Name Not Allowed".
    QCOMPARE(scripted.messages[0].style, 48);
    QCOMPARE(scripted.messages[0].title, QStringLiteral("Name Not Allowed"));
    QCOMPARE(registerRows(folder), before);
}

// A record that an older file named "Unknown" is renamed with its companion record alone, whose link to
// its horse follows; the links that read "Unknown" elsewhere stay missing parents. The renamed stallion
// is then offered by Insert's sire list and the pick makes him a sire.
void ChartClicksTest::horseNamedUnknownRenamedAlone() {
    ProgramFolder folder;
    olderSpellings(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    // The older file holds a horse record named "Unknown".
    w->setMainText(QStringLiteral("Unknown"));
    // Counts the links that read "Unknown" outside the two companion records; the same count
    // afterwards shows that the rename left missing-parent links alone.
    const QString linksToUnknown =
        QStringLiteral("SELECT count(*) FROM Pedigree WHERE (sire = 'Unknown' OR dam = 'Unknown') AND "
                       "prodogy NOT IN ('zzzzzUnknown', 'zzzzzReal Name')");
    const QStringList links = querySql(folder.databasePath(), linksToUnknown);
    dialogs.choices << QStringLiteral("cmdEdit");
    dialogs.entries << enter(QStringLiteral("Real Name"), QStringLiteral("U-1"));

    w->txtPed_Click();

    QVERIFY2(dialogs.done(), qPrintable(dialogs.errors.join(QLatin1String("; "))));
    QCOMPARE(scripted.messages.size(), 0);
    QCOMPARE(w->txtPed->text(), QStringLiteral("Real Name"));
    // No record or companion named "Unknown" remains; the companion was renamed too, and its sire
    // side names Real Name.
    QCOMPARE(
        querySql(folder.databasePath(),
                 QStringLiteral("SELECT prodogy, sire, dam FROM Pedigree WHERE prodogy LIKE '%Real Name' OR "
                                "prodogy LIKE '%Unknown' ORDER BY rowid")),
        (QStringList{QStringLiteral("Real Name|Unknown|Unknown"),
                     QStringLiteral("zzzzzReal Name|Real Name|Unknown")}));
    QCOMPARE(querySql(folder.databasePath(), linksToUnknown), links);

    // Orion's sire box shows "Unknown", so Insert offers the sire list, which must now hold Real
    // Name.
    w->setMainText(QStringLiteral("Orion"));
    QCOMPARE(w->txt[0]->text(), kUnknown);
    dialogs.choices << QStringLiteral("cmdInsert");
    w->txt_Click(0);
    QVERIFY(!w->dbcboInsertSire->isHidden());
    pick(w->dbcboInsertSire, QStringLiteral("Real Name"));

    QVERIFY2(dialogs.done(), qPrintable(dialogs.errors.join(QLatin1String("; "))));
    QCOMPARE(scripted.messages.size(), 0);
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT sire, dam FROM Pedigree WHERE prodogy = 'Orion'")),
             QStringList{QStringLiteral("Real Name|Unknown")});
    QCOMPARE(w->txt[0]->text(), QStringLiteral("Real Name"));
}

// An older file's two mares whose names differ only in letter case: the edit of the second shows her
// own values in the horse dialog and writes them to her records alone.
void ChartClicksTest::horseOfASharedNameKeyLoadedByItsSpelling() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("shared_name_keys.sql")});
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    // Rowids 1 and 2 hold Étoile and her companion, and rowids 3 and 4 hold ÉTOILE; a look-up that
    // ignores case could reach the first mare.
    w->setMainText(QStringLiteral("ÉTOILE"));
    dialogs.choices << QStringLiteral("cmdEdit");
    QString shownReg;
    dialogs.entries << [&](HorseDialog& d) {
        shownReg = d.txtReg->text();
        d.txtColor->setText(QStringLiteral("Grey"));
        d.cmdOk->click();
    };

    w->txtPed_Click();

    QVERIFY2(dialogs.done(), qPrintable(dialogs.errors.join(QLatin1String("; "))));
    // E-2 is the second mare's reg, so the dialog loaded her own record.
    QCOMPARE(shownReg, QStringLiteral("E-2"));
    QCOMPARE(scripted.messages.size(), 0);
    QCOMPARE(
        querySql(folder.databasePath(),
                 QStringLiteral("SELECT prodogy, reg, Color FROM Pedigree WHERE rowid <= 4 ORDER BY rowid")),
        (QStringList{QStringLiteral("Étoile|E-1|Bay"), QStringLiteral("zzzzzÉtoile|E-1|Bay"),
                     QStringLiteral("ÉTOILE|E-2|Grey"), QStringLiteral("zzzzzÉTOILE|E-2|Grey")}));
}

// A name of 35 characters and a registration number of 22 from an older file: the edit shows them whole
// and an OK that changes neither writes them back whole, the links too.
void ChartClicksTest::storedValuesLongerThanTheLimitsStayWhole() {
    ProgramFolder folder;
    olderSpellings(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(false);
    w->setMainText(QStringLiteral("SILVER EMIR OF WINDHAVEN DOWNS FARM"));
    dialogs.choices << QStringLiteral("cmdEdit");
    dialogs.entries << [](HorseDialog& d) {
        QCOMPARE(d.txtName->text(), QStringLiteral("SILVER EMIR OF WINDHAVEN DOWNS FARM"));
        QCOMPARE(d.txtReg->text(), QStringLiteral("AHA-0000217745-2001-XY"));
        QCOMPARE(d.txtColor->text(), QStringLiteral("Flea-bitten grey with dark points"));
        d.txtHeight->setText(QStringLiteral("16.1 hh"));
        d.cmdOk->click();
    };

    w->txtPed_Click();

    QVERIFY2(dialogs.done(), qPrintable(dialogs.errors.join(QLatin1String("; "))));
    QCOMPARE(scripted.messages.size(), 0);
    QCOMPARE(w->txtPed->text(), QStringLiteral("SILVER EMIR OF WINDHAVEN DOWNS FARM"));
    // Nothing is cut short: the companion names the stallion whole on its sire side and carries
    // the whole reg and colour as well.
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT prodogy, sire, reg, Color, Height FROM Pedigree "
                                     "WHERE prodogy LIKE '%SILVER%' ORDER BY rowid")),
             (QStringList{
                 QStringLiteral("SILVER EMIR OF WINDHAVEN DOWNS FARM|Orion|AHA-0000217745-2001-XY|Flea-"
                                "bitten grey with dark points|16.1 hh"),
                 QStringLiteral("zzzzzSILVER EMIR OF WINDHAVEN DOWNS FARM|SILVER EMIR OF WINDHAVEN DOWNS "
                                "FARM|AHA-0000217745-2001-XY|Flea-bitten grey with dark points|16.1 hh")}));
}

// The adds' and the edit's checks for a taken name compare as the engine's seek does: a letter with a
// diacritic in another case is the same name, also in a register of an earlier build.
void ChartClicksTest::nameTakenByTheEnginesRule_data() {
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<QString>("caller");
    // Three callers in each of two register builds give six rows.
    for (const bool earlier : {false, true}) {
        for (const char* caller : {"Add New Horse", "add a sire", "edit an ancestor"})
            QTest::addRow("%s, %s", caller, earlier ? "earlier build" : "this build") << earlier << caller;
    }
}

void ChartClicksTest::nameTakenByTheEnginesRule() {
    QFETCH(bool, earlier);
    QFETCH(QString, caller);
    ProgramFolder folder;
    // The earlier build's register is made from its own schema fixture.
    if (earlier)
        makeDatabaseFile(folder.databasePath(),
                         {fixture(QStringLiteral("earlier_schema.sql")),
                          fixture(QStringLiteral("options.sql")),
                          fixture(QStringLiteral("older_spellings.sql"))},
                         QStringLiteral("tulip7152"));
    else
        folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("older_spellings.sql")});
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    w->setMainText(QStringLiteral("Orion"));
    const QStringList before = registerRows(folder);
    // A spelling with the case of every first letter swapped, the accented É among them; the
    // register must find it taken.
    const QString taken = QStringLiteral("éTOILE fILANTE");
    dialogs.entries << enter(taken, QStringLiteral("R-1"), QStringLiteral("Dam"));
    QString use = QStringLiteral("ADD");
    if (caller == QLatin1String("Add New Horse")) {
        w->mnuAdd_Click();
    } else if (caller == QLatin1String("add a sire")) {
        QCOMPARE(w->txt[0]->text(), kUnknown);
        dialogs.choices << QStringLiteral("cmdAdd");
        w->txt_Click(0);
    } else {
        // SILVER EMIR's sire, in box 0, is Orion, so the edit renames Orion to the taken name; the
        // message then ends in EDIT.
        w->setMainText(QStringLiteral("SILVER EMIR OF WINDHAVEN DOWNS FARM"));
        QCOMPARE(w->txt[0]->text(), QStringLiteral("Orion"));
        dialogs.choices << QStringLiteral("cmdEdit");
        w->txt_Click(0);
        use = QStringLiteral("EDIT");
    }

    QVERIFY2(dialogs.done(), qPrintable(dialogs.errors.join(QLatin1String("; "))));
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text,
             taken + QStringLiteral(" already exists, use INSERT instead of ") + use);
    QCOMPARE(scripted.messages[0].title, QStringLiteral("Duplicate Horse"));
    QCOMPARE(registerRows(folder), before);
}

// Two copies of the program: while this one's horse dialog or deletion question is open, the other
// renames the horse. This one then says that the horse is no longer in the register under that name,
// writes nothing and refills the chart from the register as it now is.
void ChartClicksTest::horseGoneInAnotherCopy_data() {
    QTest::addColumn<bool>("mainBox");
    QTest::addColumn<bool>("deletion");
    QTest::newRow("edit of an ancestor") << false << false;
    QTest::newRow("deletion of an ancestor") << false << true;
    QTest::newRow("edit of the main horse") << true << false;
    QTest::newRow("deletion of the main horse") << true << true;
}

void ChartClicksTest::horseGoneInAnotherCopy() {
    QFETCH(bool, mainBox);
    QFETCH(bool, deletion);
    ProgramFolder folder;
    family(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    const QString horse = mainBox ? QStringLiteral("Grandchild") : QStringLiteral("Wren");
    const QString renamed = horse + QStringLiteral(" II");
    QStringList afterOther;
    // The other copy renames the horse while this copy's question or dialog is open, and the
    // register is recorded right after.
    auto otherCopyRenames = [&] {
        renameInAnotherCopy(horse, renamed);
        afterOther = registerRows(folder);
    };
    if (deletion) {
        dialogs.choices << QStringLiteral("cmdDelete");
        // onMessage runs for every message; the title filter keeps the later notice from renaming
        // a second time.
        scripted.onMessage = [&](const ScriptedServices::Message& m) {
            if (m.title == QLatin1String("DELETION CONFIRMATION"))
                otherCopyRenames();
        };
        scripted.answers << 6;
    } else {
        dialogs.choices << QStringLiteral("cmdEdit");
        dialogs.entries << [&](HorseDialog& d) {
            otherCopyRenames();
            enter(horse + QStringLiteral(" III"), QStringLiteral("R-9"))(d);
        };
    }
    if (!mainBox)
        w->txt[29]->setText(QStringLiteral("refilled"));

    if (mainBox)
        w->txtPed_Click();
    else
        w->txt_Click(5);

    QVERIFY2(dialogs.done(), qPrintable(dialogs.errors.join(QLatin1String("; "))));
    // A deletion shows the confirmation and then the notice; an edit shows the notice only.
    QCOMPARE(scripted.messages.size(), deletion ? 2 : 1);
    QCOMPARE(scripted.messages.last().text,
             horse +
                 QStringLiteral(" is no longer in the register under that name: another copy of the program "
                                "may have renamed or deleted it. Nothing was changed."));
    QCOMPARE(scripted.messages.last().style, 48);
    QCOMPARE(scripted.messages.last().title, QStringLiteral("No Horse Record"));
    // The register is just as the other copy left it, so this copy wrote nothing.
    QCOMPARE(registerRows(folder), afterOther);
    QVERIFY(!w->txtPed->isHidden());
    QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Pedigree of Grandchild"));
    if (!mainBox) {
        // The refill shows the new name in box 5 and replaces the marker.
        QCOMPARE(w->txt[5]->text(), renamed);
        QCOMPARE(w->txt[29]->text(), kUnknown);
    }
    // Every flag is cleared once the notice has been shown.
    QCOMPARE(flags(),
             (QStringList{QString(), QString(), QString(), QString(), QString(), QString(), QString()}));
    QVERIFY(!pointer::isHourglass());
}

// An older file's two mares whose names differ only in letter case: with the second on the chart, adding
// a sire to her or replacing her sire with "Unknown" writes her record, never the first one's.
void ChartClicksTest::childOfASharedNameKeyWrittenByItsSpelling_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("sire"); // her sire before the click
    // The rows at rowids 1 and 3, the two mares.
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("add a sire") << QStringLiteral("cmdAdd") << QStringLiteral("Unknown")
                                << QStringList{QStringLiteral("Étoile|Unknown|Unknown"),
                                               QStringLiteral("ÉTOILE|Comet|Unknown")};
    QTest::newRow("replace with Unknown")
        << QStringLiteral("cmdUnknown") << QStringLiteral("Ghost")
        << QStringList{QStringLiteral("Étoile|Ghost|Unknown"), QStringLiteral("ÉTOILE|Unknown|Unknown")};
}

void ChartClicksTest::childOfASharedNameKeyWrittenByItsSpelling() {
    QFETCH(QString, choice);
    QFETCH(QString, sire);
    QFETCH(QStringList, rows);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("shared_name_keys.sql")});
    // Both mares are given the same sire first, so the row that changed is the only one that
    // differs.
    runSql(folder.databasePath(),
           QStringLiteral("UPDATE Pedigree SET sire = '%1' WHERE prodogy IN ('Étoile', 'ÉTOILE')").arg(sire));
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(true);
    w->setMainText(QStringLiteral("ÉTOILE"));
    // E-2 shows that the second mare's record is the one loaded.
    QCOMPARE(w->Text1[2]->text(), QStringLiteral("E-2"));
    dialogs.choices << choice;
    if (choice == QLatin1String("cmdAdd"))
        dialogs.entries << enter(QStringLiteral("Comet"), QStringLiteral("C-1"));

    w->txt_Click(0);

    QVERIFY2(dialogs.done(), qPrintable(dialogs.errors.join(QLatin1String("; "))));
    QCOMPARE(scripted.messages.size(), 0);
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral(
                          "SELECT prodogy, sire, dam FROM Pedigree WHERE rowid IN (1, 3) ORDER BY rowid")),
             rows);
}

// Another copy renames the child while the horse dialog of an add is open: the add says that the child
// is no longer in the register under that name, as the edit does, and writes nothing.
void ChartClicksTest::childGoneWhileAnAddIsOpen() {
    ProgramFolder folder;
    family(folder);
    ScriptedServices scripted;
    Dialogs dialogs;
    auto w = loadedWindow(false);
    // Stormy Day as the main horse, with her dam box 1 reading "Unknown".
    w->setMainText(QStringLiteral("Stormy Day"));
    QCOMPARE(w->txt[1]->text(), kUnknown);
    QStringList afterOther;
    dialogs.choices << QStringLiteral("cmdAdd");
    // The child is renamed while the add's dialog is open, and the register is recorded before OK.
    dialogs.entries << [&](HorseDialog& d) {
        renameInAnotherCopy(QStringLiteral("Stormy Day"), QStringLiteral("Stormy Night"));
        afterOther = registerRows(folder);
        enter(QStringLiteral("Fog Mare"), QStringLiteral("F-1"))(d);
    };

    w->txt_Click(1);

    QVERIFY2(dialogs.done(), qPrintable(dialogs.errors.join(QLatin1String("; "))));
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text,
             QStringLiteral("Stormy Day is no longer in the register under that name: another copy of the "
                            "program may have renamed or deleted it. Nothing was changed."));
    QCOMPARE(scripted.messages[0].style, 48);
    QCOMPARE(scripted.messages[0].title, QStringLiteral("No Horse Record"));
    QCOMPARE(registerRows(folder), afterOther);
}

// QTEST_MAIN builds a full application, because the window and dialogs are widgets.
QTEST_MAIN(ChartClicksTest)
#include "tst_chartclicks.moc"
