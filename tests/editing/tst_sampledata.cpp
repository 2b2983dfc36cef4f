/*
 * Drives the chart window's sample-data removal command against a fresh program folder per test
 * and checks both the database and the widgets afterwards. Each test seeds a register (the shipped
 * file or one built from options.sql, plus the user rows of kUserHorses), scripts the answers to
 * the window's messages through ScriptedServices, clicks cmdRemove and then reads Pedigree and
 * Options with SQL. Declining, accepting, an aborted SQL write and the later display of a horse
 * whose sire was removed are covered, as is whether a newly created window still offers the
 * command.
 */
#include "ChartTestSupport.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "platform/DataBoundList.h"
#include "platform/Pointer.h"
#include "shared/Globals.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Exact text and title the confirmation must carry; verifyConfirmationOnly and
// failureKeepsEverything compare against them.
const QString kQuestion =
    QStringLiteral("Are you sure you want to permanently delete all horses that came with Bloodlinery?");
const QString kQuestionTitle = QStringLiteral("Delete Horses Which Came With Bloodlinery");

// Two horses of the user's: one that sorts before every sample horse, one whose sire is a sample horse.
const char* const kUserHorses =
    "INSERT INTO Pedigree (prodogy, sire, dam, Sex) VALUES ('Abbey Road', 'Unknown', 'Unknown', 'Sire');"
    "INSERT INTO Pedigree (prodogy, sire, dam, Sex) VALUES ('zzzzzAbbey Road', 'Abbey Road', 'Unknown', "
    "'Sire');"
    "INSERT INTO Pedigree (prodogy, sire, dam, Sex) VALUES ('Zara''s Foal', 'Northwind', 'Unknown', 'Dam');"
    "INSERT INTO Pedigree (prodogy, sire, dam, Sex) VALUES ('zzzzzZara''s Foal', 'Unknown', 'Zara''s Foal', "
    "'Dam');";

// Every name in Pedigree, companion rows included, sorted by prodogy so two snapshots compare
// element by element.
QStringList horseRows(const ProgramFolder& folder) {
    return querySql(folder.databasePath(), QStringLiteral("SELECT prodogy FROM Pedigree ORDER BY prodogy"));
}

// Reads Options.Remove; the tests expect "No" until a removal has fully succeeded and "Yes" after
// it.
QString removeFlag(const ProgramFolder& folder) {
    return querySql(folder.databasePath(), QStringLiteral("SELECT Remove FROM Options")).value(0);
}

// Returns the rows a data-bound list holds after opening and closing its drop-down once.
QStringList listRows(DataBoundList* list) {
    list->showPopup(); // the list reads its rows when it first shows them
    list->hidePopup();
    return items(list);
}

// Passes only if exactly one message was shown, the confirmation with style 260; any further
// message, such as an error, fails it.
void verifyConfirmationOnly(const ScriptedServices& scripted) {
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text, kQuestion);
    QCOMPARE(scripted.messages[0].style, 260);
    QCOMPARE(scripted.messages[0].title, kQuestionTitle);
}

} // namespace

class SampleDataTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answeredNo_data();
    void answeredNo();
    void removal_data();
    void removal();
    void linkToASampleHorseStaysUntilShown();
    void failureKeepsEverything_data();
    void failureKeepsEverything();
};

// Puts shared globals back to their starting values so no test inherits state from the one before.
void SampleDataTest::init() {
    resetGlobals();
}

void SampleDataTest::cleanup() {
    // Destroys objects queued with deleteLater during the test before the next test builds its own
    // folder and window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the same test with shownWindow given true and given false.
void SampleDataTest::answeredNo_data() {
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << true;
    QTest::newRow("small") << false;
}

void SampleDataTest::answeredNo() {
    QFETCH(bool, large);
    ProgramFolder folder;
    folder.useShippedDatabase();
    runSql(folder.databasePath(), kUserHorses);
    const QStringList before = horseRows(folder);
    ScriptedServices scripted;
    auto w = shownWindow(large);
    QVERIFY(!w->cmdRemove->isHidden() && !w->sampleHolder->isHidden());
    // The caption begins with a blank.
    QCOMPARE(w->cmdRemove->text(), QStringLiteral(" Remove Sample Data"));
    // Main horse's name before the click, to show that declining does not reload the window.
    const QString main = w->txtPed->text();

    // With answer 7 the command only asks: the flag stays "No", every row stays, the command and
    // its holder stay visible and the main horse is unchanged.
    scripted.answers << 7;
    w->cmdRemove->click();
    verifyConfirmationOnly(scripted);
    QCOMPARE(removeFlag(folder), QStringLiteral("No"));
    QCOMPARE(horseRows(folder), before);
    QVERIFY(!w->cmdRemove->isHidden() && !w->sampleHolder->isHidden());
    QCOMPARE(w->txtPed->text(), main);
}

void SampleDataTest::removal_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("samples"); // the shipped file, or a register without marked rows
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QString>("main"); // "" when the register is left empty
    // Sorted, the two horse records come before their companion rows, so the first half, "Abbey
    // Road" and "Zara's Foal", is what the list must offer after removal via remaining.mid(0, 4 /
    // 2).
    const QStringList users{"Abbey Road", "Zara's Foal", "zzzzzAbbey Road", "zzzzzZara's Foal"};
    QTest::newRow("large, the user's horses stay") << true << true << users << "Abbey Road";
    QTest::newRow("small, the user's horses stay") << false << true << users << "Abbey Road";
    QTest::newRow("large, nothing left") << true << true << QStringList() << "";
    QTest::newRow("small, nothing left") << false << true << QStringList() << "";
    // A register built from options.sql has no sample rows; removal must still set the flag and
    // keep the user's four rows.
    QTest::newRow("small, no marked rows left") << false << false << users << "Abbey Road";
}

void SampleDataTest::removal() {
    QFETCH(bool, large);
    QFETCH(bool, samples);
    QFETCH(QStringList, remaining);
    QFETCH(QString, main);
    ProgramFolder folder;
    if (samples)
        folder.useShippedDatabase();
    else
        folder.makeDatabase({QStringLiteral("options.sql")});
    // With an empty expected list no user rows are added, so removal must leave Pedigree empty.
    if (!remaining.isEmpty())
        runSql(folder.databasePath(), kUserHorses);
    ScriptedServices scripted;
    auto w = shownWindow(large);
    QVERIFY(!w->cmdRemove->isHidden());
    // Shows the list was filled before removal: with a sample horse on the shipped file, with the
    // user's horse otherwise.
    QVERIFY(
        listRows(w->DBCombo1).contains(samples ? QStringLiteral("Northwind") : QStringLiteral("Abbey Road")));
    w->TB1Button(11)->setEnabled(true); // as a move leaves it

    // Answer 6 lets the removal go ahead.
    scripted.answers << 6;
    w->cmdRemove->click();
    verifyConfirmationOnly(scripted);
    QCOMPARE(removeFlag(folder), QStringLiteral("Yes"));
    QCOMPARE(horseRows(folder), remaining);
    QVERIFY(w->cmdRemove->isHidden() && w->sampleHolder->isHidden());
    // The busy pointer must be restored once the work ends.
    QVERIFY(!pointer::isHourglass());
    QVERIFY(w->TB1Button(11)->isEnabled());

    // The window loaded afresh: the first horse left, or the empty register's state.
    if (main.isEmpty()) {
        // Empty register: the main name box and Text1[2] hide, the picture clears, every txt box
        // is blank and every info label reads "Unknown"; the title is checked on the large window
        // only.
        QVERIFY(w->txtPed->isHidden() && w->Text1[2]->isHidden());
        QVERIFY(w->Image1->pixmap().isNull());
        for (QLineEdit* box : w->txt)
            QCOMPARE(box->text(), QString());
        for (QLabel* value : w->lblInfo)
            QCOMPARE(value->text(), QStringLiteral("Unknown"));
        if (large)
            QCOMPARE(w->lblPedTitle->text(),
                     QStringLiteral("There are no horses entered, use the add icon."));
    } else {
        QVERIFY(!w->txtPed->isHidden());
        QCOMPARE(w->txtPed->text(), main);
        QCOMPARE(w->txt[0]->text(), QStringLiteral("Unknown"));
        if (large)
            QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Pedigree of ") + main);
    }
    // The lists no longer offer the removed horses.
    QCOMPARE(listRows(w->DBCombo1), remaining.mid(0, remaining.size() / 2));

    // For good: the next run does not offer the command either.
    w.reset();
    w = shownWindow(large);
    QVERIFY(w->cmdRemove->isHidden() && w->sampleHolder->isHidden());
}

void SampleDataTest::linkToASampleHorseStaysUntilShown() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    runSql(folder.databasePath(), kUserHorses);
    ScriptedServices scripted;
    auto w = shownWindow(true);
    scripted.answers << 6;
    w->cmdRemove->click();
    // Removal leaves the link from the user's foal to the deleted sample sire in place; only
    // showing the foal changes it.
    const QString sireOfFoal = QStringLiteral("SELECT sire FROM Pedigree WHERE prodogy = 'Zara''s Foal'");
    QCOMPARE(querySql(folder.databasePath(), sireOfFoal), QStringList{"Northwind"});
    QCOMPARE(w->txtPed->text(), QStringLiteral("Abbey Road"));

    // Shown as the main horse, the chart still names the gone sire once and the link is mended.
    w->mnuPedigree->trigger();
    // First display: txt[0] still shows "Northwind", Text1[0] reads "Unknown" and the row's sire
    // becomes "Unknown"; the second display then shows "Unknown" in txt[0].
    w->DBCombo1->setText(QStringLiteral("Zara's Foal"));
    QCOMPARE(w->txt[0]->text(), QStringLiteral("Northwind"));
    QCOMPARE(w->Text1[0]->text(), QStringLiteral("Unknown"));
    QCOMPARE(querySql(folder.databasePath(), sireOfFoal), QStringList{"Unknown"});
    w->mnuPedigree->trigger();
    w->DBCombo1->setText(QStringLiteral("Zara's Foal"));
    QCOMPARE(w->txt[0]->text(), QStringLiteral("Unknown"));
}

void SampleDataTest::failureKeepsEverything_data() {
    QTest::addColumn<QString>("trigger");
    // Each row adds a trigger that aborts one of the two writes the removal makes, deleting from
    // Pedigree or updating Options.
    QTest::newRow("the deletion fails") << "CREATE TRIGGER injected BEFORE DELETE ON Pedigree "
                                           "BEGIN SELECT RAISE(ABORT, 'injected failure'); END;";
    QTest::newRow("the flag's write fails") << "CREATE TRIGGER injected BEFORE UPDATE ON Options "
                                               "BEGIN SELECT RAISE(ABORT, 'injected failure'); END;";
}

void SampleDataTest::failureKeepsEverything() {
    QFETCH(QString, trigger);
    ProgramFolder folder;
    folder.useShippedDatabase();
    runSql(folder.databasePath(), kUserHorses);
    const QStringList before = horseRows(folder);
    ScriptedServices scripted;
    auto w = shownWindow(true);
    // Added after the window is shown, so loading is unaffected and only the removal's writes hit
    // the trigger.
    runSql(folder.databasePath(), trigger);

    scripted.answers << 6;
    w->cmdRemove->click();
    // Expected: the question, then a style 0 message carrying the trigger's text; the flag stays
    // "No" and no row is gone even when only the flag's write failed, so the deletions are not
    // kept on their own.
    QCOMPARE(scripted.messages.size(), 2);
    QCOMPARE(scripted.messages[0].text, kQuestion);
    QVERIFY2(scripted.messages[1].text.contains(QStringLiteral("injected failure")),
             qPrintable(scripted.messages[1].text));
    QCOMPARE(scripted.messages[1].style, 0);
    QCOMPARE(removeFlag(folder), QStringLiteral("No"));
    QCOMPARE(horseRows(folder), before);
    QVERIFY(!w->cmdRemove->isHidden() && !w->sampleHolder->isHidden());
    QCOMPARE(w->txtPed->text(), QStringLiteral("Abbey Road"));
    QVERIFY(!pointer::isHourglass());

    // Once the cause is gone the command does its work.
    runSql(folder.databasePath(), QStringLiteral("DROP TRIGGER injected"));
    scripted.answers << 6;
    w->cmdRemove->click();
    QCOMPARE(removeFlag(folder), QStringLiteral("Yes"));
    // Only the user's four rows survive the retry once the trigger is dropped.
    QCOMPARE(horseRows(folder).size(), 4);
    QVERIFY(w->cmdRemove->isHidden());
}

QTEST_MAIN(SampleDataTest)
#include "tst_sampledata.moc"
