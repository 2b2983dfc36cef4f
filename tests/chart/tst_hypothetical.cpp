#include "ChartTestSupport.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/ControlColors.h"
#include "chart/MainWindow.h"
#include "platform/Colors.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

const QString kUnknown = QStringLiteral("Unknown");
const QString kPrompt = QStringLiteral("Select A Horse");

bool allScreenColour(const MainWindow& w) {
    for (const QLineEdit* box : w.txt) {
        if (box->palette().color(QPalette::Base) != colors::toQColor(gScreenColor))
            return false;
    }
    return true;
}

} // namespace

class HypotheticalTest : public QObject {
    Q_OBJECT
private slots:
    void matingFromThePickers_data();
    void matingFromThePickers();
    void nothingIsWritten();
    void highlightWaitsForTheSiresSire_data();
    void highlightWaitsForTheSiresSire();
    void realHorseAfterAMating_data();
    void realHorseAfterAMating();
    void emptyRegister_data();
    void emptyRegister();
    void pickersTakePicksOnly();
    void screenshot();
};

void HypotheticalTest::matingFromThePickers_data() {
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << true;
    QTest::newRow("small") << false;
}

void HypotheticalTest::matingFromThePickers() {
    QFETCH(bool, large);
    ProgramFolder folder;
    gActivated = QStringLiteral("Yes"); // past the run's first activation: no welcome window
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("mating_family.sql")});
    ScriptedServices scripted;
    auto w = loadedWindow(large);
    // A horse's chart with what a mating must clear: a repeat colour, registrations, the horse list.
    w->setMainText(QStringLiteral("Velvet"));
    chart::setBackColor(w->txt[5], colors::kRepeat);
    QCOMPARE(w->Text1[2]->text(), QStringLiteral("V-1"));
    w->DBCombo1->show();
    if (large) {
        QFont font = w->lblPedTitle->font();
        font.setPointSize(18);
        w->lblPedTitle->setFont(font);
    }

    w->mnuHypo_Click();
    QVERIFY(w->txtPed->isHidden() && !w->lblhypo->isHidden() && w->DBCombo1->isHidden());
    QCOMPARE(w->txtPed->text(), QString());
    QVERIFY(!w->dbcboSire->isHidden() && !w->dbcboDam->isHidden());
    QCOMPARE(w->dbcboSire->text(), kPrompt);
    QCOMPARE(w->dbcboDam->text(), kPrompt);
    QCOMPARE(texts(*w), QStringList(30, QString()));
    QVERIFY(allScreenColour(*w));
    for (const QLineEdit* box : w->Text1)
        QCOMPARE(box->text(), QString());
    QVERIFY(!w->Text1[2]->isHidden());
    for (const QLabel* value : w->lblInfo)
        QCOMPARE(value->text(), kUnknown);
    QVERIFY(w->Image1->pixmap().isNull());
    QCOMPARE(gChartMode, QStringLiteral("Hypo"));
    QCOMPARE(gPicturePath, kUnknown);
    if (large) {
        QCOMPARE(w->lblPedTitle->text(), QStringLiteral("Pedigree of Hypothetical Horse"));
        QCOMPARE(w->lblPedTitle->font().pointSize(), 24);
    }

    // The dam first: her side fills, the sire's stays empty, and with box 2 empty nothing is painted
    // (Old Gold stands twice on her side alone).
    pick(w->dbcboDam, QStringLiteral("Velvet"));
    QCOMPARE(texts(*w), boxes(QString(), {{0, kPrompt},
                                          {1, "Velvet"},
                                          {4, "Ridge Runner"},
                                          {5, "Moon Lady"},
                                          {10, "Old Gold"},
                                          {11, "Starry Eyes"},
                                          {12, "Old Gold"},
                                          {13, kUnknown},
                                          {22, kUnknown},
                                          {23, kUnknown},
                                          {24, kUnknown},
                                          {25, "Gone Mare"},
                                          {26, kUnknown},
                                          {27, kUnknown},
                                          {28, kUnknown},
                                          {29, kUnknown}}));
    QVERIFY(allScreenColour(*w));

    // The sire: Ridge Runner is also the dam's sire, Old Gold stands three times.
    pick(w->dbcboSire, QStringLiteral("Ridge Runner"));
    QCOMPARE(w->txt[0]->text(), QStringLiteral("Ridge Runner"));
    QCOMPARE(w->txt[2]->text(), QStringLiteral("Old Gold"));
    QCOMPARE(w->txt[9]->text(), QStringLiteral("Gone Mare"));
    QCOMPARE(w->txt[20]->text(), QString()); // the parents of a name without a record stay empty
    QCOMPARE(yellowBoxes(*w), (QList<int>{0, 2, 3, 4, 9, 10, 11, 12, 25}));
    for (const QLineEdit* box : w->Text1)
        QCOMPARE(box->text(), QString());
    QCOMPARE(w->Text2(1).text(), QStringLiteral("Derby winner\r\nSire of the year\r\nBest in show"));

    // Another dam: the old repeats lose their colour.
    pick(w->dbcboDam, QStringLiteral("Quiet Meadow"));
    QCOMPARE(w->txt[4]->text(), kUnknown);
    QCOMPARE(w->txt[29]->text(), kUnknown);
    QVERIFY(allScreenColour(*w));

    // The command again: back to the prompts and an empty chart.
    pick(w->dbcboDam, QStringLiteral("Velvet"));
    QVERIFY(!yellowBoxes(*w).isEmpty());
    w->mnuHypo_Click();
    QCOMPARE(w->dbcboSire->text(), kPrompt);
    QCOMPARE(w->dbcboDam->text(), kPrompt);
    QCOMPARE(texts(*w), QStringList(30, QString()));
    QVERIFY(allScreenColour(*w));
    QCOMPARE(gChartMode, QStringLiteral("Hypo"));

    // Only the sire: box 1 keeps the prompt under the dam picker, the dam's side stays empty.
    pick(w->dbcboSire, QStringLiteral("Ridge Runner"));
    QCOMPARE(texts(*w), boxes(kUnknown, {{0, "Ridge Runner"},
                                         {1, kPrompt},
                                         {2, "Old Gold"},
                                         {3, "Starry Eyes"},
                                         {4, ""},
                                         {5, ""},
                                         {9, "Gone Mare"},
                                         {10, ""},
                                         {11, ""},
                                         {12, ""},
                                         {13, ""},
                                         {20, ""},
                                         {21, ""},
                                         {22, ""},
                                         {23, ""},
                                         {24, ""},
                                         {25, ""},
                                         {26, ""},
                                         {27, ""},
                                         {28, ""},
                                         {29, ""}}));
    QVERIFY(allScreenColour(*w));
    QVERIFY(scripted.messages.isEmpty());
}

// The picker's repeat highlight starts once box 2, the sire's sire, holds a name: a sire stored with an
// empty name for his sire leaves the chart unpainted, one stored with an empty name for his dam does not.
// Old Gold then stands in box 2 or 3 and twice on Velvet's side (boxes 10 and 12). The sire is not the
// first horse, whose empty link the load would mend.
void HypotheticalTest::highlightWaitsForTheSiresSire_data() {
    QTest::addColumn<QString>("sire"); // the stored parents of the picked sire
    QTest::addColumn<QString>("dam");
    QTest::addColumn<QList<int>>("yellow");
    QTest::newRow("sire's sire empty") << QString() << QStringLiteral("Old Gold") << QList<int>{};
    QTest::newRow("sire's dam empty") << QStringLiteral("Old Gold") << QString() << QList<int>{2, 10, 12};
}

void HypotheticalTest::highlightWaitsForTheSiresSire() {
    QFETCH(QString, sire);
    QFETCH(QString, dam);
    QFETCH(QList<int>, yellow);
    ProgramFolder folder;
    gActivated = QStringLiteral("Yes");
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("mating_family.sql")});
    runSql(folder.databasePath(),
           QStringLiteral("INSERT INTO Pedigree (prodogy, sire, dam, Sex) VALUES ('Silver Sire', '%1', '%2', "
                          "'Sire'), ('zzzzzSilver Sire', 'Silver Sire', 'Unknown', 'Sire')")
               .arg(sire, dam));
    ScriptedServices scripted;
    auto w = loadedWindow(true);
    w->mnuHypo_Click();
    pick(w->dbcboDam, QStringLiteral("Velvet"));
    pick(w->dbcboSire, QStringLiteral("Silver Sire"));
    QCOMPARE(w->txt[2]->text(), sire);
    QCOMPARE(w->txt[3]->text(), dam);
    QCOMPARE(w->txt[10]->text(), QStringLiteral("Old Gold"));
    QCOMPARE(w->txt[12]->text(), QStringLiteral("Old Gold"));
    QCOMPARE(yellowBoxes(*w), yellow);
    QVERIFY(scripted.messages.isEmpty());
}

void HypotheticalTest::nothingIsWritten() {
    ProgramFolder folder;
    gActivated = QStringLiteral("Yes"); // past the run's first activation: no welcome window
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("mating_family.sql")});
    ScriptedServices scripted;
    auto w = loadedWindow(true);
    // A stray row named "" with a broken link: the hypothetical horse is not that row, and its link is
    // not mended. Velvet's own broken link is no business of a mating either.
    runSql(folder.databasePath(), "INSERT INTO Pedigree (prodogy, sire, dam, awards) VALUES ('', 'Gone "
                                  "Stallion', 'Moon Lady', 'Stray');"
                                  "UPDATE Pedigree SET dam = 'Gone Mare' WHERE prodogy = 'Velvet';");
    const QStringList before = registerRows(folder);

    w->mnuHypo_Click();
    pick(w->dbcboSire, QStringLiteral("Ridge Runner"));
    pick(w->dbcboDam, QStringLiteral("Velvet"));
    QCOMPARE(w->txt[0]->text(), QStringLiteral("Ridge Runner"));
    QCOMPARE(w->txt[1]->text(), QStringLiteral("Velvet"));
    QCOMPARE(w->txt[5]->text(), QStringLiteral("Gone Mare"));
    QCOMPARE(w->txt[12]->text(), QString());
    QCOMPARE(w->Text2(0).text(), kUnknown);
    w->dbcboDam_MouseMove(0, 0, 0, 0);
    w->txt_MouseMove(5);
    w->mnuHypo_Click();

    QCOMPARE(registerRows(folder), before);
    QVERIFY(scripted.messages.isEmpty());
}

void HypotheticalTest::realHorseAfterAMating_data() {
    QTest::addColumn<QString>("way"); // how the real horse comes onto the chart
    QTest::newRow("window loaded again, as after a backup") << "new window";
    QTest::newRow("load run again, as Remove Sample Data does") << "load";
    QTest::newRow("a name put into the main box, as Undo does") << "main box";
}

void HypotheticalTest::realHorseAfterAMating() {
    QFETCH(QString, way);
    ProgramFolder folder;
    gActivated = QStringLiteral("Yes"); // past the run's first activation: no welcome window
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("mating_family.sql")});
    // The first horse: Ridge Runner's son, with Starry Eyes' dam (no record) in box 9.
    runSql(folder.databasePath(), "INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex) "
                                  "VALUES ('Abbey Road', 'Ridge Runner', 'Unknown', 'AR-1', 'Sire');");
    ScriptedServices scripted;
    auto w = loadedWindow(true);
    w->mnuHypo_Click();
    pick(w->dbcboSire, QStringLiteral("Ridge Runner"));
    pick(w->dbcboDam, QStringLiteral("Velvet"));
    QCOMPARE(w->txt[20]->text(), QString()); // the mating's own rule

    if (way == QLatin1String("new window")) {
        w.reset();
        w = loadedWindow(true);
    } else if (way == QLatin1String("load")) {
        w->Form_Load();
    } else {
        w->setMainText(QStringLiteral("Abbey Road"));
    }
    // A real horse's chart: the parents of a name without a record are "Unknown", as in any chart.
    QCOMPARE(texts(*w),
             boxes(kUnknown, {{0, "Ridge Runner"}, {2, "Old Gold"}, {3, "Starry Eyes"}, {9, "Gone Mare"}}));
    if (way != QLatin1String("main box")) {
        QCOMPARE(gChartMode, QString());
        QVERIFY(w->lblhypo->isHidden() && w->dbcboSire->isHidden() && w->dbcboDam->isHidden());
        QVERIFY(!w->txtPed->isHidden());
        QCOMPARE(w->txtPed->text(), QStringLiteral("Abbey Road"));
    }
    QVERIFY(scripted.messages.isEmpty());
}

void HypotheticalTest::emptyRegister_data() {
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << true;
    QTest::newRow("small") << false;
}

void HypotheticalTest::emptyRegister() {
    QFETCH(bool, large);
    ProgramFolder folder;
    gActivated = QStringLiteral("Yes"); // past the run's first activation: no welcome window
    folder.makeDatabase({QStringLiteral("options.sql")});
    ScriptedServices scripted;
    auto w = loadedWindow(large);
    w->dbcboSire->show();
    if (large)
        w->lblPedTitle->setText(QStringLiteral("earlier"));
    const chart::ChartCells before = w->chartCells();

    w->mnuHypo_Click();
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text, QStringLiteral("There are no Pedigrees entered. Use ADD icon"));
    QCOMPARE(scripted.messages[0].style, 48);
    QCOMPARE(scripted.messages[0].title, QStringLiteral("No Pedigree records"));
    QVERIFY(w->dbcboSire->isHidden());
    if (large)
        QCOMPARE(w->lblPedTitle->text(), QStringLiteral("There are no horses entered, use the add icon."));
    // Nothing else: not in the mode, no label, the chart as it was.
    QCOMPARE(gChartMode, QString());
    QVERIFY(w->lblhypo->isHidden() && w->dbcboDam->isHidden());
    QCOMPARE(w->dbcboDam->text(), QStringLiteral("Select a Dam"));
    QCOMPARE(w->chartCells().txt, before.txt);
}

void HypotheticalTest::pickersTakePicksOnly() {
    ProgramFolder folder;
    gActivated = QStringLiteral("Yes"); // past the run's first activation: no welcome window
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("mating_family.sql")});
    ScriptedServices scripted;
    auto w = std::make_unique<MainWindow>(true);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->mnuHypo_Click();
    for (DataBoundList* picker : {w->dbcboSire, w->dbcboDam}) {
        picker->dataSource()->ensureLoaded();
        picker->setFocus();
        QSignalSpy changes(picker, &DataBoundList::changed);
        QTest::keyClick(picker, Qt::Key_Down);
        QTest::keyClick(picker, Qt::Key_End);
        QTest::keyClicks(picker, QStringLiteral("Ridge"));
        QCOMPARE(picker->text(), kPrompt);
        QCOMPARE(changes.count(), 0);

        QTest::mousePress(picker, Qt::RightButton);
        QTest::mouseRelease(picker, Qt::RightButton);
        picker->hidePopup();
        QCOMPARE(picker->RightButtonFlag, true);
        QTest::mousePress(picker, Qt::LeftButton);
        QTest::mouseRelease(picker, Qt::LeftButton);
        picker->hidePopup();
        QCOMPARE(picker->RightButtonFlag, false);
    }
    QCOMPARE(texts(*w), QStringList(30, QString()));
}

void HypotheticalTest::screenshot() {
    ProgramFolder folder;
    gActivated = QStringLiteral("Yes"); // past the run's first activation: no welcome window
    folder.useShippedDatabase();
    const QDir program(QStringLiteral(PROGRAM_FOLDER));
    for (const QString& name : program.entryList({QStringLiteral("*.png")}, QDir::Files))
        QFile::copy(program.filePath(name), folder.file(name));
    ScriptedServices scripted;
    auto w = std::make_unique<MainWindow>(true);
    w->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->mnuHypo_Click();
    pick(w->dbcboSire, QStringLiteral("Aldoran Star"));
    pick(w->dbcboDam, QStringLiteral("Tamsin Rose"));
    QCOMPARE(w->txt[2]->text(), QStringLiteral("Northwind"));
    QCOMPARE(w->txt[4]->text(), QStringLiteral("Dawnridge Khan"));
    QVERIFY(!yellowBoxes(*w).isEmpty());
    QVERIFY(scripted.messages.isEmpty());
    const QString out = QStringLiteral(PROGRAM_FOLDER "/screenshots");
    QDir().mkpath(out);
    QVERIFY(w->grab().save(out + QStringLiteral("/hypo_form1.png")));
}

QTEST_MAIN(HypotheticalTest)
#include "tst_hypothetical.moc"
