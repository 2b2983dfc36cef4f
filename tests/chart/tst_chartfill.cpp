/*
 * Tests the chart fill against small SQL fixture databases. It checks which boxes and text arrays
 * are written for a main horse or a hypothetical mating, which broken pedigree links get mended in
 * the file, and when every cell is left alone. Each test builds a fresh ProgramFolder database and
 * points gDatabasePath at it before calling chart::fillChart. FindIndex is driven through the
 * gBoxIndex and gChildIndex globals, and fitPicture through the PicturePlace it returns, using
 * worked sizes.
 */
#include "ChartTestSupport.h"
#include "TestSupport.h"
#include "chart/ChartFiller.h"
#include "chart/PanelRules.h"
#include "shared/ChartPositions.h"
#include "shared/Globals.h"

#include <QTest>

using chart::ChartCells;

namespace {

const QString kUnknown = QStringLiteral("Unknown");

// Turns a fixed-size cell array into a QStringList, so QCOMPARE can compare and print the whole
// list at once.
QStringList toList(const auto& array) {
    return QStringList(array.begin(), array.end());
}

// Returns the horse's sire and dam as a single row, the two values joined by '|'; it is empty if
// no row matches.
QString pedigreeRow(const ProgramFolder& folder, const QString& name) {
    return querySql(folder.databasePath(),
                    QStringLiteral("SELECT sire, dam FROM Pedigree WHERE prodogy = '%1'").arg(name))
        .value(0);
}

// Cells that a fill must not touch carry marks.
ChartCells markedCells() {
    // Each box gets its own index in its text, so a write to any single box shows up in sameCells.
    ChartCells c;
    for (size_t i = 0; i < c.txt.size(); ++i)
        c.txt[i] = QStringLiteral("box %1").arg(i);
    c.Text1 = {QStringLiteral("r0"), QStringLiteral("r1"), QStringLiteral("r2")};
    c.Text2.fill(QStringLiteral("a"));
    c.Text3.fill(QStringLiteral("g"));
    c.Text4.fill(QStringLiteral("six"));
    c.Text5.fill(QStringLiteral("seven"));
    return c;
}

// main and the pickers are set by the test itself and are left out of the comparison.
bool sameCells(const ChartCells& a, const ChartCells& b) {
    return a.txt == b.txt && a.Text1 == b.Text1 && a.Text2 == b.Text2 && a.Text3 == b.Text3 &&
           a.Text4 == b.Text4 && a.Text5 == b.Text5;
}

} // namespace

class ChartFillTest : public QObject {
    Q_OBJECT
private slots:
    void findIndex_data();
    void findIndex();
    void bothParentsUnknown();
    void nullSireKeptDanglingDamRepaired();
    void ancestors_data();
    void ancestors();
    void horsesOfASharedNameKeyChartedApart_data();
    void horsesOfASharedNameKeyChartedApart();
    void cellsUnchanged_data();
    void cellsUnchanged();
    void pictureFitting_data();
    void pictureFitting();
};

void ChartFillTest::findIndex_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("child");
    QTest::newRow("sire of the main horse") << 0 << 100;
    QTest::newRow("dam of the main horse") << 1 << 100;
    // Box 0 or 1 gives 100, the main horse. From box 2 on, the child is (box - 2) / 2 in integer
    // division. For example, box 13 gives 11 / 2 = 5 and box 29 gives 27 / 2 = 13, while boxes 2
    // and 3 both give 0.
    QTest::newRow("2") << 2 << 0;
    QTest::newRow("3") << 3 << 0;
    QTest::newRow("13") << 13 << 5;
    QTest::newRow("14") << 14 << 6;
    QTest::newRow("29") << 29 << 13;
    // Outside the ancestor boxes the previous result stays (the call before gives 1).
    QTest::newRow("main box") << 100 << 1;
    QTest::newRow("30") << 30 << 1;
    QTest::newRow("-1") << -1 << 1;
}

void ChartFillTest::findIndex() {
    QFETCH(int, box);
    QFETCH(int, child);
    // Sets a known gChildIndex first, so the rows whose box lies outside 0 to 29 can show that it
    // is kept.
    gBoxIndex = 5;
    FindIndex();
    gBoxIndex = box;
    FindIndex();
    QCOMPARE(gChildIndex, child);
}

void ChartFillTest::bothParentsUnknown() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("chart_family.sql")});
    gDatabasePath = folder.databasePath();
    ChartCells c;
    c.main = QStringLiteral("Both Unknown");
    chart::fillChart(c, false);
    // With no parent records, every ancestor box reads "Unknown".
    QCOMPARE(toList(c.txt), boxes(kUnknown, {}));
    QCOMPARE(toList(c.Text4), QStringList(32, kUnknown));
    QCOMPARE(toList(c.Text5), QStringList(64, kUnknown));
    // Text2 and Text3 hold the main horse at index 0, then one entry per box from box 0, 15 in
    // all. The main horse's own "Champion" is the only known value here.
    QCOMPARE(toList(c.Text2), QStringList{QStringLiteral("Champion")} + QStringList(14, kUnknown));
    QCOMPARE(toList(c.Text3).mid(1), QStringList(14, kUnknown));
    // Text1 holds the sire's registration, then the dam's, then the main horse's.
    QCOMPARE(toList(c.Text1), (QStringList{kUnknown, kUnknown, QStringLiteral("BU-1")}));
}

void ChartFillTest::nullSireKeptDanglingDamRepaired() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("chart_family.sql")});
    gDatabasePath = folder.databasePath();
    ChartCells c;
    c.main = QStringLiteral("Patchwork");
    chart::fillChart(c, false);
    // The sire is null in the record, so it shows as "Unknown".
    QCOMPARE(c.txt[0], kUnknown);
    QCOMPARE(c.txt[1], QStringLiteral("Gone Mare")); // shown until the next fill
    // Boxes 4 and 5 are the dam's parents, since (4 - 2) / 2 = 1. Gone Mare has no record, so both
    // are "Unknown".
    QCOMPARE(c.txt[4], kUnknown);
    QCOMPARE(c.txt[5], kUnknown);
    QCOMPARE(toList(c.Text1), (QStringList{kUnknown, kUnknown, QStringLiteral("P-1")}));
    // Only the broken link is written; the sire without a value stays without one.
    QCOMPARE(pedigreeRow(folder, "Patchwork"), QStringLiteral("<null>|Unknown"));

    // The second fill reads the mended record, so box 1 now shows "Unknown" as well.
    chart::fillChart(c, false);
    QCOMPARE(c.txt[1], kUnknown);
}

// An older file's two mares whose names differ only in letter case, and a horse named as the stallion
// Ghost's companion record: each is charted from its own record.
void ChartFillTest::horsesOfASharedNameKeyChartedApart_data() {
    QTest::addColumn<QString>("main");
    QTest::addColumn<QStringList>("parents"); // boxes 0 to 3
    QTest::addColumn<QStringList>("regs");    // Text1 0 to 2
    QTest::newRow("the first mare") << QStringLiteral("Étoile")
                                    << QStringList{"Ghost", "Unknown", "Unknown", "Unknown"}
                                    << QStringList{"G-1", "Unknown", "E-1"};
    QTest::newRow("the second mare") << QStringLiteral("ÉTOILE")
                                     << QStringList{"Unknown", "Unknown", "Unknown", "Unknown"}
                                     << QStringList{"Unknown", "Unknown", "E-2"};
    // The foal's dam box shows the name in the second mare's letter case and carries her
    // registration, E-2, not E-1.
    QTest::newRow("foal of the second")
        << QStringLiteral("Big Star") << QStringList{"Unknown", "ÉTOILE", "Unknown", "Unknown"}
        << QStringList{"Unknown", "E-2", "BS-1"};
    QTest::newRow("foal of the horse named as a companion")
        << QStringLiteral("Wraith") << QStringList{"zzzzzGhost", "Unknown", "Unknown", "Unknown"}
        << QStringList{"Z-1", "Unknown", "W-1"};
}

void ChartFillTest::horsesOfASharedNameKeyChartedApart() {
    QFETCH(QString, main);
    QFETCH(QStringList, parents);
    QFETCH(QStringList, regs);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("shared_name_keys.sql")});
    // Gives one row the sire Ghost and another the registration Z-1 on top of the fixture; the
    // first and last rows expect these values.
    runSql(folder.databasePath(), QStringLiteral("UPDATE Pedigree SET sire = 'Ghost' WHERE rowid = 1"));
    runSql(folder.databasePath(), QStringLiteral("UPDATE Pedigree SET reg = 'Z-1' WHERE rowid = 13"));
    gDatabasePath = folder.databasePath();
    ChartCells c;
    c.main = main;
    chart::fillChart(c, false);
    QCOMPARE(toList(c.txt).mid(0, 4), parents);
    QCOMPARE(toList(c.Text1), regs);
    // Text3 index 2 describes box 1, the dam, so it must carry the same registration as Text1's
    // dam entry.
    QCOMPARE(c.Text3[2], regs[1]);
}

void ChartFillTest::ancestors_data() {
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("damPicker");
    QTest::addColumn<bool>("hypothetical");
    QTest::addColumn<QStringList>("expected");
    // The rows differ in what an unfilled box holds: "Unknown" in a horse's chart, an empty string
    // in a mating, where Text1's registrations are not written at all.
    QTest::addColumn<QStringList>("registrations");

    // A name without a record two generations back: its parents are "Unknown" in a horse's chart.
    QTest::newRow("foal")
        << "Foal"
        << "Select a Dam" << false
        << boxes(kUnknown,
                 {{0, "Sire One"}, {1, "Dam One"}, {2, "Grand Sire"}, {3, "Grand Dam"}, {8, "Lost Stallion"}})
        << QStringList{"S-1", "D-1", "F-1"};
    // A mating with only the sire chosen: the dam's side and the broken link's parents stay empty.
    QTest::newRow("hypothetical, sire chosen") << ""
                                               << "Select A Horse" << true
                                               << boxes("", {{0, "Sire One"},
                                                             {1, "Select A Horse"},
                                                             {2, "Grand Sire"},
                                                             {3, "Grand Dam"},
                                                             {6, kUnknown},
                                                             {7, kUnknown},
                                                             {8, "Lost Stallion"},
                                                             {9, kUnknown},
                                                             {14, kUnknown},
                                                             {15, kUnknown},
                                                             {16, kUnknown},
                                                             {17, kUnknown},
                                                             {20, kUnknown},
                                                             {21, kUnknown}})
                                               << QStringList{"kept", "kept", "kept"};
}

void ChartFillTest::ancestors() {
    QFETCH(QString, main);
    QFETCH(QString, damPicker);
    QFETCH(bool, hypothetical);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, registrations);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("chart_family.sql")});
    gDatabasePath = folder.databasePath();
    // A snapshot of the whole Pedigree table before the fill, kept for the final comparison.
    const QStringList before = querySql(folder.databasePath(), "SELECT * FROM Pedigree ORDER BY rowid");

    // Every box is written, so nothing of an earlier chart stays behind, not even in a mating.
    ChartCells c;
    c.txt.fill(QStringLiteral("earlier"));
    // Text1 starts as "kept", so the mating row can show that its registrations are left alone.
    c.Text1.fill(QStringLiteral("kept"));
    c.main = main;
    // Both pickers are set for every row; the mating row takes box 0 and box 1 from them.
    c.sirePicker = QStringLiteral("Sire One");
    c.damPicker = damPicker;
    chart::fillChart(c, hypothetical);

    QCOMPARE(toList(c.txt), expected);
    QCOMPARE(toList(c.Text1), registrations);
    // Text2 and Text3 index i describes box i - 1: index 1 is box 0 (Sire One) and index 3 is box
    // 2 (Grand Sire).
    QCOMPARE(c.Text2[1], kUnknown);                           // Sire One: no value
    QCOMPARE(c.Text2[3], QStringLiteral("Won\r\nWon again")); // Grand Sire, line breaks kept
    QCOMPARE(c.Text3[3], QStringLiteral("GS-1"));
    QCOMPARE(c.Text3[4], kUnknown); // Grand Dam: no value
    QCOMPARE(c.Text2[0], kUnknown);
    // Generations 6 and 7 know no blanks: every name without a record has "Unknown" parents.
    QCOMPARE(toList(c.Text4), QStringList(32, kUnknown));
    QCOMPARE(toList(c.Text5), QStringList(64, kUnknown));
    // Only a main horse's own links are mended.
    QCOMPARE(querySql(folder.databasePath(), "SELECT * FROM Pedigree ORDER BY rowid"), before);
}

void ChartFillTest::cellsUnchanged_data() {
    QTest::addColumn<QString>("main");
    QTest::addColumn<bool>("databaseThere");
    QTest::newRow("choosing a horse") << "Select A Horse" << true;
    QTest::newRow("database file missing") << "Foal" << false;
}

void ChartFillTest::cellsUnchanged() {
    QFETCH(QString, main);
    QFETCH(bool, databaseThere);
    ProgramFolder folder;
    // Without makeDatabase, the folder's database path points at no file.
    if (databaseThere)
        folder.makeDatabase({QStringLiteral("chart_family.sql")});
    gDatabasePath = folder.databasePath();
    ChartCells c = markedCells();
    c.main = main;
    const ChartCells before = c;
    // Choosing a horse, or a missing database file, must leave every marked cell as it was.
    chart::fillChart(c, false);
    QVERIFY(sameCells(c, before));
}

void ChartFillTest::pictureFitting_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("fittedWidth");
    QTest::addColumn<double>("fittedHeight");
    // Large area: portraits are scaled to a height of 2445 and centred in a width of 3135, so left
    // = (3135 - width) / 2. For example, 1000 x 3000 becomes 815 x 2445 at (3135 - 815) / 2 =
    // 1160.
    QTest::newRow("large, tall portrait") << true << 1000.0 << 3000.0 << 1160.0 << 815.0 << 2445.0;
    // Fitted to the width alone, it ends taller than the area.
    QTest::newRow("large, landscape") << true << 4000.0 << 3500.0 << 165.0 << 3135.0 << 2743.125;
    // A square goes the portrait way: 2445 x 2445 centred at (3135 - 2445) / 2 = 345, not at the
    // landscape left of 165.
    QTest::newRow("large, square") << true << 3000.0 << 3000.0 << 345.0 << 2445.0 << 2445.0;
    // A picture smaller than the area keeps its size and is only centred, at (3135 - 600) / 2 =
    // 1267.5.
    QTest::newRow("large, small portrait") << true << 600.0 << 900.0 << 1267.5 << 600.0 << 900.0;
    // Small area, 2535 wide and 2295 high: a landscape keeps left 165 and is scaled only when it
    // is wider, so 5070 x 1500 halves to 2535 x 750.
    QTest::newRow("small, landscape kept") << false << 2000.0 << 1000.0 << 165.0 << 2000.0 << 1000.0;
    QTest::newRow("small, portrait kept") << false << 1000.0 << 1500.0 << 767.5 << 1000.0 << 1500.0;
    QTest::newRow("small, wide landscape") << false << 5070.0 << 1500.0 << 165.0 << 2535.0 << 750.0;
    // 1530 x 4590 scales by 2295 / 4590 = 0.5 to 765 x 2295, centred at (2535 - 765) / 2 = 885.
    QTest::newRow("small, tall portrait") << false << 1530.0 << 4590.0 << 885.0 << 765.0 << 2295.0;
    // A zero-size picture takes the portrait path with width 0, centred at 3135 / 2 = 1567.5.
    QTest::newRow("no picture") << true << 0.0 << 0.0 << 1567.5 << 0.0 << 0.0;
}

void ChartFillTest::pictureFitting() {
    QFETCH(bool, large);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, left);
    QFETCH(double, fittedWidth);
    QFETCH(double, fittedHeight);
    const chart::PicturePlace p =
        chart::fitPicture(width, height, large ? chart::kLargePictureArea : chart::kSmallPictureArea);
    // Compared within 0.01 so rounding in the scale does not fail the check; the message shows the
    // actual value.
    QVERIFY2(qAbs(p.left - left) < 0.01, qPrintable(QString::number(p.left)));
    QVERIFY2(qAbs(p.width - fittedWidth) < 0.01, qPrintable(QString::number(p.width)));
    QVERIFY2(qAbs(p.height - fittedHeight) < 0.01, qPrintable(QString::number(p.height)));
}

QTEST_GUILESS_MAIN(ChartFillTest)
#include "tst_chartfill.moc"
