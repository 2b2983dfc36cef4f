#include "ChartTestSupport.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "platform/Units.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <memory>

namespace {

const QString kUnknown = QStringLiteral("Unknown");
const QString kTwoLines = QStringLiteral("Won\r\nWon again"); // Grand Sire's, in box 2 of Foal's chart

// Foal's chart: Sire One (no accomplishments stored) in box 0, Grand Sire in box 2, "Unknown" in box 4,
// Lost Stallion (no record) in box 8; Foal himself "Foal of the year", with a picture.
std::unique_ptr<MainWindow> foalWindow(const ProgramFolder& folder, bool large) {
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("chart_family.sql")});
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(folder.file(QStringLiteral("foal.png")));
    runSql(folder.databasePath(),
           QStringLiteral("UPDATE Pedigree SET awards = 'Foal of the year', Picture = '%1' "
                          "WHERE prodogy = 'Foal'")
               .arg(folder.file(QStringLiteral("foal.png"))));
    auto w = std::make_unique<MainWindow>(large);
    w->Form_Load();
    w->setMainText(QStringLiteral("Foal"));
    return w;
}

bool popupShowing(const MainWindow& w) {
    return !w.lblAwards->isHidden() && w.infoPanel->isHidden();
}

bool panelShowing(const MainWindow& w) {
    return w.lblAwards->isHidden() && !w.infoPanel->isHidden();
}

// The mouse moved by the window system to a point of a control.
void hover(MainWindow& w, QWidget* control, QPoint at = QPoint()) {
    if (at.isNull())
        at = control->rect().center();
    QTest::mouseMove(w.windowHandle(), control->mapTo(&w, at));
}

// A point of the chart's surface, inside the window, where no control lies.
QPoint background(const MainWindow& w) {
    for (int y = w.chartSurface->height() - 5; y > 0; y -= 5) {
        for (int x = 5; x < w.chartSurface->width(); x += 5) {
            if (!w.chartSurface->childAt(x, y) && w.rect().contains(w.chartSurface->mapTo(&w, QPoint(x, y))))
                return QPoint(x, y);
        }
    }
    return QPoint();
}

} // namespace

class HoverTest : public QObject {
    Q_OBJECT
private slots:
    void popupStates();
    void withTheMouse_data();
    void withTheMouse();
    void databaseErrorShowsItsNumber();
    void valueToolTips_data();
    void valueToolTips();
    void valuesShowAsStored();
};

void HoverTest::popupStates() {
    ProgramFolder folder;
    gActivated = QStringLiteral("Yes"); // past the run's first activation: no welcome window
    ScriptedServices scripted;
    auto w = foalWindow(folder, true);
    QVERIFY(panelShowing(*w));
    QCOMPARE(w->lblAwards->text(), QString());

    // "Unknown" and "" are no names: whatever shows stays.
    w->txt_MouseMove(4);
    w->txt[20]->setText(QString());
    w->txt_MouseMove(20);
    QVERIFY(panelShowing(*w));

    // No record: the pop-up shows, empty.
    w->txt_MouseMove(8);
    QVERIFY(popupShowing(*w));
    QCOMPARE(w->lblAwards->text(), QString());

    w->txt_MouseMove(2);
    QCOMPARE(w->lblAwards->text(), kTwoLines);
    for (int box : {4, 20}) {
        w->txt_MouseMove(box);
        QVERIFY(popupShowing(*w));
        QCOMPARE(w->lblAwards->text(), kTwoLines);
    }
    w->txt_MouseMove(0);
    QCOMPARE(w->lblAwards->text(), kUnknown); // no value stored
    w->txtPed_MouseMove();
    QCOMPARE(w->lblAwards->text(), QStringLiteral("Foal of the year"));
    // A name without a record never shows the last horse's accomplishments beside it.
    w->txt_MouseMove(8);
    QVERIFY(popupShowing(*w));
    QCOMPARE(w->lblAwards->text(), QString());

    // The background brings the panel back.
    w->txtPed_MouseMove();
    w->Form_MouseMove();
    QVERIFY(panelShowing(*w));
    w->txt_MouseMove(8);
    QVERIFY(popupShowing(*w));
    QCOMPARE(w->lblAwards->text(), QString());
    QVERIFY(scripted.messages.isEmpty());
}

void HoverTest::withTheMouse_data() {
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << true;
    QTest::newRow("small") << false;
}

void HoverTest::withTheMouse() {
    QFETCH(bool, large);
    ProgramFolder folder;
    gActivated = QStringLiteral("Yes"); // past the run's first activation: no welcome window
    ScriptedServices scripted;
    auto w = foalWindow(folder, large);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->setMainText(QStringLiteral("Foal")); // showing loaded the window again, with the first horse
    const QPoint empty = background(*w);
    QVERIFY(!empty.isNull());

    // From a name across the picture to the background: the pop-up stays until the background.
    hover(*w, w->txt[2]);
    QVERIFY(popupShowing(*w));
    QCOMPARE(w->lblAwards->text(), kTwoLines);
    QVERIFY(!w->Image1->pixmap().isNull());
    hover(*w, w->Image1);
    hover(*w, w->lblAwards);
    QVERIFY(popupShowing(*w));
    hover(*w, w->chartSurface, empty);
    QVERIFY(panelShowing(*w));

    // A long value gets its tip from the mouse.
    const QString nickname = QStringLiteral("The Grey Ghost of Windhaven");
    w->lblInfo[7]->setText(nickname);
    hover(*w, w->lblInfo[7], QPoint(3, 3));
    QCOMPARE(w->lblInfo[7]->toolTip(), nickname);

    // A mating: the main box gives way to the label, the pickers show their horse's accomplishments,
    // and the mouse over a picker is no move over the background.
    w->mnuHypo_Click();
    hover(*w, w->txt[2]);
    hover(*w, w->dbcboDam);
    QVERIFY(popupShowing(*w));
    QCOMPARE(w->lblAwards->text(), QString()); // the prompt has no record
    w->datSire->ensureLoaded();
    emit w->dbcboSire->activated(w->dbcboSire->findText(QStringLiteral("Sire One")));
    hover(*w, w->dbcboSire, QPoint(5, 5));
    QVERIFY(popupShowing(*w));
    QCOMPARE(w->lblAwards->text(), kUnknown);
    hover(*w, w->lblhypo);
    QVERIFY(popupShowing(*w));
    hover(*w, w->chartSurface, empty + QPoint(1, 0));
    QVERIFY(panelShowing(*w));
    QVERIFY(scripted.messages.isEmpty());
}

void HoverTest::databaseErrorShowsItsNumber() {
    ProgramFolder folder;
    gActivated = QStringLiteral("Yes"); // past the run's first activation: no welcome window
    ScriptedServices scripted;
    auto w = foalWindow(folder, false);
    QVERIFY(QFile::remove(folder.databasePath()));
    w->txt_MouseMove(4); // "Unknown": no lookup, no error
    QVERIFY(scripted.messages.isEmpty());
    w->txt_MouseMove(2);
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text.section(QChar(13), 0, 0), QStringLiteral("3024"));
    QCOMPARE(scripted.messages[0].style, 0);
    QVERIFY(popupShowing(*w));
    QCOMPARE(w->lblAwards->text(), QString());
}

void HoverTest::valueToolTips_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("unit"); // the caption is `length` of these
    QTest::addColumn<int>("earlier");  // a caption of this many units shown before, 0 for none
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("tip"); // the tip is the first `tip` units; 0 for none
    const QString x = QStringLiteral("x");
    const QString clef = QString::fromUcs4(U"\U0001D11E"); // one character, two UTF-16 units
    QTest::newRow("large, 17") << true << x << 0 << 17 << 0;
    QTest::newRow("large, 18") << true << x << 0 << 18 << 18;
    QTest::newRow("large, 19") << true << x << 0 << 19 << 19;
    QTest::newRow("large, 129") << true << x << 0 << 129 << 129;
    QTest::newRow("large, 130") << true << x << 0 << 130 << 130;
    QTest::newRow("large, 131") << true << x << 0 << 131 << 130;
    QTest::newRow("large, 200") << true << x << 0 << 200 << 130;
    QTest::newRow("small, 14") << false << x << 0 << 14 << 0;
    QTest::newRow("small, 15") << false << x << 0 << 15 << 15;
    QTest::newRow("small, 16") << false << x << 0 << 16 << 16;
    QTest::newRow("small, 129") << false << x << 0 << 129 << 129;
    QTest::newRow("small, 130") << false << x << 0 << 130 << 130;
    QTest::newRow("small, 131") << false << x << 0 << 131 << 130;
    // A short value after a long one: no tip left of the earlier text.
    QTest::newRow("large, 17 after 40") << true << x << 40 << 17 << 0;
    // Counted in characters, not in UTF-16 units.
    QTest::newRow("small, 14 wide characters") << false << clef << 0 << 14 << 0;
    QTest::newRow("large, 140 wide characters") << true << clef << 0 << 140 << 130;
}

void HoverTest::valueToolTips() {
    QFETCH(bool, large);
    QFETCH(QString, unit);
    QFETCH(int, earlier);
    QFETCH(int, length);
    QFETCH(int, tip);
    ProgramFolder folder;
    gActivated = QStringLiteral("Yes"); // past the run's first activation: no welcome window
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("chart_family.sql")});
    ScriptedServices scripted;
    MainWindow w(large);
    w.Form_Load();
    // Digits make the cut visible: the tip must be the caption's beginning.
    auto caption = [&](int n) {
        QString out;
        for (int i = 0; i < n; ++i)
            out += unit == QLatin1String("x") ? QString::number(i % 10) : unit;
        return out;
    };
    QLabel* markings = w.lblInfo[3];
    if (earlier) {
        markings->setText(caption(earlier));
        w.lblInfo_MouseMove(3);
        QCOMPARE(markings->toolTip(), caption(earlier));
    }
    markings->setText(caption(length));
    w.lblInfo_MouseMove(3);
    QCOMPARE(markings->toolTip(), caption(tip));
}

// Values and names that read as markup show as they are stored: in the panel, its tool tips, the title
// and the awards pop-up.
void HoverTest::valuesShowAsStored() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("markup_names.sql")});
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    MainWindow w(true);
    w.resize(1200, 860);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setMainText(QStringLiteral("Sir <b>Bold</b>"));
    QCOMPARE(shownText(w.lblPedTitle), QStringLiteral("Pedigree of Sir <b>Bold</b>"));
    QStringList values;
    for (const QLabel* value : w.lblInfo)
        values << shownText(value);
    QCOMPARE(values,
             (QStringList{"<b>Owner</b> &amp; Sons Ltd", "<i>Arabian</i>", "Bay<br>Grey",
                          "WIDE <u>Mixed</u> Äpfel", "2001", "Sire", "15 &lt;hh&gt;", "<big>Boldie</big>"}));

    const QString out = QStringLiteral(PROGRAM_FOLDER "/screenshots/markup");
    QDir().mkpath(out);
    QVERIFY(w.grab().save(out + QStringLiteral("/chart.png")));
    // The tool tips of the two long values, as the toolkit draws them.
    for (const int index : {0, 3}) {
        QLabel* value = w.lblInfo[size_t(index)];
        w.lblInfo_MouseMove(index);
        QToolTip::showText(value->mapToGlobal(QPoint(2, 2)), value->toolTip(), value);
        QTRY_COMPARE(shownToolTip(), values.at(index));
        for (QWidget* tip : QApplication::topLevelWidgets()) {
            if (tip->inherits("QTipLabel") && tip->isVisible())
                QVERIFY(tip->grab().save(out + QStringLiteral("/tooltip%1.png").arg(index)));
        }
        QToolTip::hideText();
    }

    w.txtPed_MouseMove();
    QVERIFY(popupShowing(w));
    QCOMPARE(shownText(w.lblAwards), QStringLiteral("Won <b>Derby</b><br>&amp; Oaks"));
    QVERIFY(w.grab().save(out + QStringLiteral("/awards.png")));
    QVERIFY(scripted.messages.isEmpty());
}

QTEST_MAIN(HoverTest)
#include "tst_hover.moc"
