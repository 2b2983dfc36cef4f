/*
 * Tests how the main window's screen and text colours are loaded from the options record, chosen
 * through the colour commands, reset, and reported when the record is missing. ScriptedServices
 * answers colour dialogs from its queued choices and records titles, initial colours and message
 * boxes, so each test queues answers before triggering a command. checkColours walks the window's
 * colour table through palettes, while toolBarKeepsItsOwnColours checks painted pixels. After a
 * command, a fresh window is loaded with the globals reset, showing that the stored value is what
 * the next run uses.
 */
#include "ChartTestSupport.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "platform/DataBoundList.h"
#include "shared/Globals.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <optional>

// Lets std::optional<long> be a QTest data column; an empty optional is a cancelled dialog.
Q_DECLARE_METATYPE(std::optional<long>)

namespace {

const QColor kGrey(192, 192, 192);   // &HC0C0C0
const QColor kYellow(255, 255, 128); // &H80FFFF

// The options record's colours as stored: type and value.
QStringList storedColours(const ProgramFolder& folder) {
    // typeof() tells an integer value from a text one, e.g. "integer:65280" against "text:65280".
    // The two fields come back as one '|'-joined row and are split apart.
    return querySql(
               folder.databasePath(),
               QStringLiteral("SELECT typeof(Color) || ':' || Color, typeof(textcolor) || ':' || textcolor "
                              "FROM Options"))
        .value(0)
        .split(QLatin1Char('|'));
}

void storeColours(const ProgramFolder& folder, const QString& screen, const QString& text) {
    // The arguments go into the SQL as written: quoted ones are stored as text, bare ones as
    // integers.
    runSql(folder.databasePath(),
           QStringLiteral("UPDATE Options SET Color = %1, textcolor = %2").arg(screen, text));
}

// Every control of the window's colour table shows the screen colour behind and the text colour on
// it; the tool-bar and the sample-data button keep their own.
void checkColours(const MainWindow& w, const QColor& back, const QColor& text) {
    const auto label = [&](const QLabel* l, bool withText = true) {
        QCOMPARE(l->palette().color(QPalette::Window), back);
        QVERIFY(l->autoFillBackground());
        if (withText)
            QCOMPARE(l->palette().color(QPalette::WindowText), text);
    };
    const auto box = [&](const QLineEdit* b) {
        QCOMPARE(b->palette().color(QPalette::Base), back);
        QCOMPARE(b->palette().color(QPalette::Text), text);
    };
    QCOMPARE(w.centralWidget()->palette().color(QPalette::Window), back);
    QCOMPARE(w.infoPanel->palette().color(QPalette::Window), back);
    // The chart surface and the pedigree title are checked only in the large layout.
    if (w.isLarge()) {
        QCOMPARE(w.chartSurface->palette().color(QPalette::Window), back);
        label(w.lblPedTitle);
    }
    for (const QLabel* value : w.lblInfo)
        label(value);
    label(w.lblAwards);
    // Starts at index 1, so Label[0] is not checked.
    for (size_t i = 1; i < w.Label.size(); ++i)
        label(w.Label[i]);
    for (const QLineEdit* b : w.txt) {
        // Boxes painted yellow mark repeats and keep that colour, so only the other boxes must
        // show the screen colour.
        if (b->palette().color(QPalette::Base) != kYellow)
            box(b);
    }
    for (const QLineEdit* b : w.Text1)
        box(b);
    box(w.txtPed);
    for (const DataBoundList* list :
         {w.dbcboInsertSire, w.dbcboInsertDam, w.dbcboSire, w.dbcboDam, w.DBCombo1}) {
        QCOMPARE(list->palette().color(QPalette::Button), back);
        QCOMPARE(list->palette().color(QPalette::ButtonText), text);
    }
    label(w.lblhypo);

    // The application palette is the reference for the controls the colour table must not touch.
    const QPalette own = QApplication::palette();
    QCOMPARE(w.TB1->palette().color(QPalette::Window), own.color(QPalette::Window));
    QCOMPARE(w.TB1->palette().color(QPalette::Button), own.color(QPalette::Button));
    QCOMPARE(w.cmdRemove->palette().color(QPalette::Button), own.color(QPalette::Button));
    QCOMPARE(w.cmdRemove->palette().color(QPalette::ButtonText), own.color(QPalette::ButtonText));
}

} // namespace

class ColoursTest : public QObject {
    Q_OBJECT
private slots:
    void loadAppliesStoredColours_data();
    void loadAppliesStoredColours();
    void screenColour_data();
    void screenColour();
    void textColour_data();
    void textColour();
    void resetStoresTheDefaultsAsTexts();
    void commandsReportAMissingOptionsRecord();
    void toolBarKeepsItsOwnColours_data();
    void toolBarKeepsItsOwnColours();
};

void ColoursTest::loadAppliesStoredColours_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("text");
    // Each layout must load the same colours whether the record holds integers or their text
    // forms.
    QTest::newRow("large, numbers") << true << "65280"
                                    << "255";
    QTest::newRow("large, texts") << true << "'65280'"
                                  << "'255'";
    QTest::newRow("small, numbers") << false << "65280"
                                    << "255";
    QTest::newRow("small, texts") << false << "'65280'"
                                  << "'255'";
}

void ColoursTest::loadAppliesStoredColours() {
    QFETCH(bool, large);
    QFETCH(QString, screen);
    QFETCH(QString, text);
    ProgramFolder folder;
    folder.useShippedDatabase();
    storeColours(folder, screen, text);
    ScriptedServices scripted;
    auto w = loadedWindow(large);
    QVERIFY(scripted.messages.isEmpty());
    // 65280 is 0x00FF00 and shows as green, while 255 shows as red: the lowest byte is red.
    QCOMPARE(gScreenColor, 65280L);
    QCOMPARE(gTextColor, 255L);
    checkColours(*w, QColor(0, 255, 0), QColor(255, 0, 0));
    QCOMPARE(w->txt[6]->palette().color(QPalette::Base), kYellow);
}

void ColoursTest::screenColour_data() {
    QTest::addColumn<std::optional<long>>("chosen");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QColor>("shown");
    const QColor grey(128, 128, 128); // the colour stored before
    QTest::newRow("green") << std::optional<long>(0x00FF00) << true << QColor(0, 255, 0);
    // 0x000080 shows as QColor(128, 0, 0), again with the low byte as red.
    QTest::newRow("dark red") << std::optional<long>(0x000080) << true << QColor(128, 0, 0);
    // Black and 0x80000012 are refused as screen colours. The latter is refused both as the
    // unsigned value and in its 32-bit signed form, 2147483666 - 4294967296 = -2147483630.
    QTest::newRow("black is no choice") << std::optional<long>(0) << false << grey;
    QTest::newRow("&H80000012 is no choice") << std::optional<long>(0x80000012L) << false << grey;
    QTest::newRow("&H80000012 as a signed number") << std::optional<long>(-2147483630L) << false << grey;
    QTest::newRow("cancelled") << std::optional<long>() << false << grey;
}

void ColoursTest::screenColour() {
    QFETCH(std::optional<long>, chosen);
    QFETCH(bool, applied);
    QFETCH(QColor, shown);
    ProgramFolder folder;
    folder.useShippedDatabase();
    storeColours(folder, QStringLiteral("8421504"), QStringLiteral("'255'")); // grey &H808080, red text
    ScriptedServices scripted;
    auto w = loadedWindow();
    scripted.colours << chosen;
    w->mnuColor->trigger();
    QCOMPARE(scripted.colourTitles, QStringList{QStringLiteral("Select a Color")});
    // The dialog opens on the current screen colour, 8421504.
    QCOMPARE(scripted.colourRequests, QList<long>{8421504});
    QVERIFY(scripted.messages.isEmpty());

    // A refused or cancelled choice leaves both the global and the record at 8421504, still stored
    // as an integer.
    const long expected = applied ? *chosen : 8421504;
    QCOMPARE(gScreenColor, expected);
    QCOMPARE(storedColours(folder),
             (QStringList{QStringLiteral("integer:%1").arg(expected), QStringLiteral("text:255")}));
    checkColours(*w, shown, QColor(255, 0, 0));
    // The repeats are painted again over the new colour.
    QCOMPARE(w->txt[6]->palette().color(QPalette::Base), kYellow);
    QCOMPARE(w->txt[0]->palette().color(QPalette::Base), shown);

    // The next run starts with it.
    w.reset();
    resetGlobals();
    // Reloaded in the small layout, so the stored colour is shown to reach that layout too.
    w = loadedWindow(false);
    QCOMPARE(gScreenColor, expected);
    checkColours(*w, shown, QColor(255, 0, 0));
}

void ColoursTest::textColour_data() {
    QTest::addColumn<std::optional<long>>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("blue") << std::optional<long>(0xFF0000) << "integer:16711680" << QColor(0, 0, 255);
    // Unlike the screen colour, black is accepted as a text colour.
    QTest::newRow("black is taken") << std::optional<long>(0) << "integer:0" << QColor(0, 0, 0);
    // Cancelling writes nothing, so the record keeps its text form "255".
    QTest::newRow("cancelled keeps the colour") << std::optional<long>() << "text:255" << QColor(255, 0, 0);
}

void ColoursTest::textColour() {
    QFETCH(std::optional<long>, chosen);
    QFETCH(QString, stored);
    QFETCH(QColor, shown);
    ProgramFolder folder;
    folder.useShippedDatabase();
    storeColours(folder, QStringLiteral("'12632256'"), QStringLiteral("'255'"));
    ScriptedServices scripted;
    auto w = loadedWindow();
    scripted.colours << chosen;
    w->mnuTextColor->trigger();
    QCOMPARE(scripted.colourTitles, QStringList{QStringLiteral("Select a Color")});
    QCOMPARE(scripted.colourRequests, QList<long>{255});
    QVERIFY(scripted.messages.isEmpty());

    // value_or(255): a cancelled dialog leaves the text colour the dialog was opened with.
    const long expected = chosen.value_or(255);
    QCOMPARE(gTextColor, expected);
    // The screen colour was stored as text and stays that way, since only textcolor is written.
    QCOMPARE(storedColours(folder), (QStringList{QStringLiteral("text:12632256"), stored}));
    checkColours(*w, kGrey, shown);
    QCOMPARE(w->txt[6]->palette().color(QPalette::Base), kYellow);

    w.reset();
    resetGlobals();
    w = loadedWindow();
    checkColours(*w, kGrey, shown);
}

void ColoursTest::resetStoresTheDefaultsAsTexts() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    storeColours(folder, QStringLiteral("65280"), QStringLiteral("255"));
    ScriptedServices scripted;
    auto w = loadedWindow();
    checkColours(*w, QColor(0, 255, 0), QColor(255, 0, 0));
    w->mnuReSet->trigger();
    QVERIFY(scripted.messages.isEmpty());
    QVERIFY(scripted.colourRequests.isEmpty());
    // Reset writes 12632256 and 0 as text, without asking for any colour.
    QCOMPARE(storedColours(folder), (QStringList{QStringLiteral("text:12632256"), QStringLiteral("text:0")}));
    QCOMPARE(gScreenColor, 12632256L);
    QCOMPARE(gTextColor, 0L);
    checkColours(*w, kGrey, Qt::black);
    QCOMPARE(w->txt[6]->palette().color(QPalette::Base), kYellow);

    w.reset();
    resetGlobals();
    gScreenColor = 65280; // not what the record says
    // The window still shows grey, so loading takes the screen colour from the record and
    // overwrites the preset global.
    w = loadedWindow();
    checkColours(*w, kGrey, Qt::black);
}

void ColoursTest::commandsReportAMissingOptionsRecord() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    ScriptedServices scripted;
    auto w = loadedWindow();
    // The record is deleted after loading, so the commands, not the load, meet the missing record.
    runSql(folder.databasePath(), QStringLiteral("DELETE FROM Options"));
    // Two answers are queued for the two commands that open a dialog; reset opens none.
    scripted.colours << std::optional<long>(0x00FF00) << std::optional<long>(0xFF0000);
    for (QAction* command : {w->mnuColor, w->mnuTextColor, w->mnuReSet})
        command->trigger();
    QCOMPARE(scripted.messages.size(), 3);
    for (const ScriptedServices::Message& m : scripted.messages) {
        // Each message's first line, up to the carriage return (character 13), is 3021, and each
        // uses style 0.
        QCOMPARE(m.text.section(QChar(13), 0, 0), QStringLiteral("3021"));
        QCOMPARE(m.style, 0);
    }
    // Nothing was stored, so nothing was applied either.
    QCOMPARE(w->txt[0]->palette().color(QPalette::Base), kGrey);
}

void ColoursTest::toolBarKeepsItsOwnColours_data() {
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << true;
    QTest::newRow("small") << false;
}

// What shows on the screen: the tool-bar's free room and the sample-data button, grabbed as painted,
// after the screen colour was loaded and after it was changed.
void ColoursTest::toolBarKeepsItsOwnColours() {
    QFETCH(bool, large);
    ProgramFolder folder;
    folder.useShippedDatabase();
    storeColours(folder, QStringLiteral("65280"), QStringLiteral("255")); // green screen, red text
    gActivated = QStringLiteral("Yes");
    ScriptedServices scripted;
    auto w = loadedWindow(large);
    w->show();
    // Waits until the window is exposed, so grab() paints real pixels.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QColor own = QApplication::palette().color(QPalette::Window);
    const QColor button = QApplication::palette().color(QPalette::Button);
    const auto check = [&](const QColor& screen) {
        // Lets pending palette and repaint events run before the grab.
        QApplication::processEvents();
        // The window as painted, so that whatever shows through the bar's free room counts.
        const QImage shown = w->grab().toImage();
        const auto at = [&](const QWidget* widget, const QPoint& p) {
            return shown.pixelColor(widget->mapTo(w.get(), p));
        };
        const QWidget* bar = w->TB1;
        // Right of the sample-data button and in the gap at the left end: the bar's own colour.
        for (const QPoint p : {QPoint(bar->width() - 3, bar->height() / 2), QPoint(3, bar->height() / 2)}) {
            QCOMPARE(at(bar, p), own);
            QVERIFY(at(bar, p) != screen);
        }
        const QWidget* remove = w->cmdRemove;
        // The middle of the button, 5 pixels above its bottom edge, must not show the screen
        // colour.
        QVERIFY(at(remove, QPoint(remove->width() / 2, remove->height() - 5)) != screen);
        QCOMPARE(remove->palette().color(QPalette::Button), button);
        QCOMPARE(remove->palette().color(QPalette::ButtonText),
                 QApplication::palette().color(QPalette::ButtonText));
    };
    check(QColor(0, 255, 0));
    // Dark red is queued and applied, then the same checks run against it.
    scripted.colours << std::optional<long>(0x000080);
    w->mnuColor->trigger();
    QCOMPARE(w->txt[0]->palette().color(QPalette::Base), QColor(128, 0, 0));
    check(QColor(128, 0, 0));
}

QTEST_MAIN(ColoursTest)
#include "tst_colours.moc"
