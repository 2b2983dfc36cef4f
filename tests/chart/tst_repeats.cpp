/*
 * Tests the yellow highlighting of names that appear more than once among the thirty chart boxes.
 * The data-driven case fills the boxes through showChart, optionally paints an earlier chart
 * first, then calls CheckDups and compares the yellow boxes and the screen colour of the rest. It
 * then calls chart::repeatedBoxes on the same texts, which gives a result only when box 0 holds
 * text. The second case opens the window over the shipped database, checks the repeats of the
 * first horse shown and saves a screenshot.
 */
#include "ChartTestSupport.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "chart/Repeats.h"
#include "platform/Colors.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <memory>

using Boxes = QMap<int, QString>; // box index to text; the other boxes hold names of their own
// Registered so that QTest data columns and QFETCH can carry the map.
Q_DECLARE_METATYPE(Boxes)

namespace {

// A chart in which every box holds a name of its own, but for the boxes given.
void showChart(MainWindow& w, const Boxes& boxes) {
    // All 30 boxes are rewritten, so nothing from an earlier chart survives. A box missing from
    // the map gets a distinct name such as "Horse 7", which can never repeat.
    for (int i = 0; i < 30; ++i)
        w.txt[size_t(i)]->setText(boxes.value(i, QStringLiteral("Horse %1").arg(i)));
}

} // namespace

class RepeatsTest : public QObject {
    Q_OBJECT
private slots:
    void paintsRepeatedNames_data();
    void paintsRepeatedNames();
    void shippedFirstHorseShowsItsRepeats();
};

void RepeatsTest::paintsRepeatedNames_data() {
    QTest::addColumn<Boxes>("before"); // painted first; empty for none
    QTest::addColumn<Boxes>("chart");
    QTest::addColumn<QList<int>>("yellow");
    const QString emir = QStringLiteral("Silver Emir");
    Boxes unknowns, blanks;
    // Boxes 1, 3, ..., 29 are fifteen boxes with the same text, yet none may turn yellow, so this
    // text is kept out of the repeat rule.
    for (int i = 1; i < 30; i += 2)
        unknowns[i] = QStringLiteral("Unknown");
    // Boxes 6 to 29 are all empty, and equal empty texts must not count as repeats either.
    for (int i = 6; i < 30; ++i)
        blanks[i] = QString();
    QTest::newRow("generation 5, boxes 14 and 29")
        << Boxes{} << Boxes{{14, emir}, {29, emir}} << QList<int>{14, 29};
    QTest::newRow("three times: 2, 9 and 25")
        << Boxes{} << Boxes{{2, emir}, {9, emir}, {25, emir}} << QList<int>{2, 9, 25};
    QTest::newRow("box 0 takes part") << Boxes{} << Boxes{{0, emir}, {21, emir}} << QList<int>{0, 21};
    // Only exact matches count: a difference in letter case, or a trailing space, keeps the two
    // names apart.
    QTest::newRow("letter case differs")
        << Boxes{} << Boxes{{3, emir}, {20, QStringLiteral("silver emir")}} << QList<int>{};
    QTest::newRow("trailing blank") << Boxes{} << Boxes{{3, emir}, {20, emir + QLatin1Char(' ')}}
                                    << QList<int>{};
    QTest::newRow("Unknown in every odd box") << Boxes{} << unknowns << QList<int>{};
    QTest::newRow("empty boxes") << Boxes{} << blanks << QList<int>{};
    QTest::newRow("repaint clears the old highlight")
        << Boxes{{14, emir}, {29, emir}} << Boxes{{5, emir}, {6, emir}} << QList<int>{5, 6};
    // With box 0 empty, the second CheckDups leaves the first paint's colours in place, so 14 and
    // 29 still read as yellow though their texts changed.
    QTest::newRow("box 0 empty keeps the earlier colours")
        << Boxes{{14, emir}, {29, emir}} << Boxes{{0, QString()}, {5, emir}, {6, emir}} << QList<int>{14, 29};
}

void RepeatsTest::paintsRepeatedNames() {
    QFETCH(Boxes, before);
    QFETCH(Boxes, chart);
    QFETCH(QList<int>, yellow);
    // The screen colour that every box outside the yellow list is expected to carry, compared
    // below as QColor(0, 255, 0).
    gScreenColor = 0x00FF00;
    MainWindow w(true);
    if (!before.isEmpty()) {
        showChart(w, before);
        w.CheckDups();
    }
    showChart(w, chart);
    w.CheckDups();
    QCOMPARE(yellowBoxes(w), yellow);
    // The check of the other boxes is skipped when box 0 was emptied, because then the earlier
    // highlight is meant to remain.
    if (!chart.contains(0) || !chart.value(0).isEmpty()) {
        for (int i = 0; i < 30; ++i) {
            if (!yellow.contains(i))
                QCOMPARE(w.txt[size_t(i)]->palette().color(QPalette::Base), QColor(0, 255, 0));
        }
    }

    // The rule itself, as the hypothetical pickers use it.
    std::array<QString, 30> texts;
    for (int i = 0; i < 30; ++i)
        texts[size_t(i)] = w.txt[size_t(i)]->text();
    const auto repeated = chart::repeatedBoxes(texts);
    // The rule gives no result when box 0 is empty, which matches the case where CheckDups leaves
    // the colours alone.
    QCOMPARE(repeated.has_value(), !texts[0].isEmpty());
}

void RepeatsTest::shippedFirstHorseShowsItsRepeats() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    const QDir program(QStringLiteral(PROGRAM_FOLDER)); // the tool-bar's images, for the screenshot
    // Copies the tool-bar images into the test's program folder so that they appear in the saved
    // screenshot.
    for (const QString& name : program.entryList({QStringLiteral("*.png")}, QDir::Files))
        QFile::copy(program.filePath(name), folder.file(name));
    // Marks the program as activated before the window is built.
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    auto w = std::make_unique<MainWindow>(true);
    w->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->txtPed->text(), QStringLiteral("Aldoran Star"));
    // Silver Emir is the sire of boxes 2 and 4, with his own parents behind him both times.
    QCOMPARE(w->txt[6]->text(), QStringLiteral("Silver Emir"));
    QCOMPARE(w->txt[10]->text(), QStringLiteral("Silver Emir"));
    QCOMPARE(w->txt[14]->text(), QStringLiteral("Desert Falcon"));
    QCOMPARE(w->txt[23]->text(), QStringLiteral("Moonlit Sabra"));
    // The repeated sire in boxes 6 and 10, with the two boxes of his parents behind each
    // appearance, makes six yellow boxes.
    QCOMPARE(yellowBoxes(*w), (QList<int>{6, 10, 14, 15, 22, 23}));
    // Box 0 is not repeated, so it keeps the screen colour set for the shipped database.
    QCOMPARE(w->txt[0]->palette().color(QPalette::Base), QColor(192, 192, 192)); // &HC0C0C0
    const QString out = QStringLiteral(PROGRAM_FOLDER "/screenshots");
    QDir().mkpath(out);
    // The screenshot goes into a screenshots folder under the program folder, and a failed save
    // fails the test.
    QVERIFY(w->grab().save(out + QStringLiteral("/repeats.png")));
}

QTEST_MAIN(RepeatsTest)
#include "tst_repeats.moc"
