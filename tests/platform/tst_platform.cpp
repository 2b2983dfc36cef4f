/*
 * Checks the platform helpers one behaviour at a time: twips converted to pixels, file names
 * looked up regardless of case, settings drawn from the program folder and the environment,
 * message box styles mapped to buttons, icon and answer, the busy pointer, and text fitted into a
 * box by wrapping and then shrinking. The message box case answers the dialog from a zero-delay
 * timer, because the dialog blocks until it is closed.
 */
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "database/PasswordSetting.h"
#include "platform/FileLookup.h"
#include "platform/FitText.h"
#include "platform/MessageBox.h"
#include "platform/Pointer.h"
#include "platform/Settings.h"
#include "platform/Units.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void twipsToPixels_data();
    void twipsToPixels();
    void lookUpFindsNamesAsTheFolderListsThem();
    void settingsFromEnvironment();
    void messageBoxStyles_data();
    void messageBoxStyles();
    void pointerIsAStateNotAStack();
    void textFittedOntoLinesThenSmaller_data();
    void textFittedOntoLinesThenSmaller();
};

void PlatformTest::twipsToPixels_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("box width") << 2400 << 160;
    QTest::newRow("rounds half up") << 8 << 1;
    QTest::newRow("rounds down") << 7 << 0;
    QTest::newRow("negative, off-screen") << -10080 << -672;
    QTest::newRow("screen width") << 12000 << 800;
}

void PlatformTest::twipsToPixels() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(units::px(twips), pixels);
}

// Two files whose names differ only in case prove the lookup matches without case and returns the
// spelling the folder holds: "\Pedigree.old" finds "pedigree.OLD". A name that matches nothing
// gives a null string.
void PlatformTest::lookUpFindsNamesAsTheFolderListsThem() {
    ProgramFolder folder;
    for (const char* name : {"Pedigree.mdb", "pedigree.OLD"}) {
        // Opening for writing is enough to create an empty file; nothing is written.
        QFile f(folder.file(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(files::lookUp(folder.path(), "\\Pedigree.mdb"), QStringLiteral("Pedigree.mdb"));
    QCOMPARE(files::lookUp(folder.path(), "\\Pedigree.old"), QStringLiteral("pedigree.OLD"));
    QCOMPARE(files::lookUp(folder.path(), "\\Missing.mdb"), QString());
}

void PlatformTest::settingsFromEnvironment() {
    ProgramFolder folder;
    // The folder object and the settings must agree, and a name with a leading backslash is
    // resolved inside that folder.
    QCOMPARE(settings::programFolder(), folder.path());
    QCOMPARE(settings::programFile("\\Bloodlinery.mdb"), folder.databasePath());
    // With no password variable in the environment, the connect string falls back to its built-in
    // password.
    QCOMPARE(settings::connectString(), QStringLiteral(";pwd=tulip7152"));
    qputenv("BLOODLINERY_PASSWORD", "s3cret");
    QCOMPARE(settings::connectString(), QStringLiteral(";pwd=s3cret"));
    // Unset so that no later test sees the overriding password.
    qunsetenv("BLOODLINERY_PASSWORD");
}

// Each style number maps to a button set, an icon and the answers Return and Escape give; a box
// with a single button answers the same code to both keys.
void PlatformTest::messageBoxStyles_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("onEnter");
    QTest::addColumn<int>("onEscape");
    QTest::newRow("0") << 0 << QStringList{"OK"} << int(QMessageBox::NoIcon) << 1 << 1;
    QTest::newRow("1") << 1 << QStringList{"OK", "Cancel"} << int(QMessageBox::NoIcon) << 1 << 2;
    QTest::newRow("16") << 16 << QStringList{"OK"} << int(QMessageBox::Critical) << 1 << 1;
    QTest::newRow("33") << 33 << QStringList{"OK", "Cancel"} << int(QMessageBox::Question) << 1 << 2;
    QTest::newRow("48") << 48 << QStringList{"OK"} << int(QMessageBox::Warning) << 1 << 1;
    QTest::newRow("49") << 49 << QStringList{"OK", "Cancel"} << int(QMessageBox::Warning) << 1 << 2;
    QTest::newRow("260") << 260 << QStringList{"Yes", "No"} << int(QMessageBox::NoIcon) << 7 << 7;
    QTest::newRow("308") << 308 << QStringList{"Yes", "No"} << int(QMessageBox::Warning) << 7 << 7;
    QTest::newRow("5 retry") << 5 << QStringList{"Retry", "Cancel"} << int(QMessageBox::NoIcon) << 4 << 2;
}

void PlatformTest::messageBoxStyles() {
    QFETCH(int, style);
    QFETCH(QStringList, buttons);
    QFETCH(int, icon);
    QFETCH(int, onEnter);
    QFETCH(int, onEscape);
    // The dialog is opened twice, once closed with Return and once with Escape, and the look is
    // checked both times.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        QStringList shown;
        int shownIcon = -1;
        QString title;
        // A zero-delay timer fires inside the dialog's own event loop, once the box is the active
        // modal widget, so it can read the box and then press the key that closes it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton* b : box->buttons())
                shown << b->text().remove(QLatin1Char('&'));
            shownIcon = int(box->icon());
            title = box->windowTitle();
            QTest::keyClick(box, Qt::Key(key));
        });
        const int answer = showMessageBox(nullptr, QStringLiteral("Text"), style, QStringLiteral("Title"));
        // Both lists are sorted, because button order depends on the platform's style.
        std::sort(shown.begin(), shown.end());
        QStringList expected = buttons;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(shown, expected);
        QCOMPARE(shownIcon, icon);
        QCOMPARE(title, QStringLiteral("Title"));
        QCOMPARE(answer, key == Qt::Key_Return ? onEnter : onEscape);
    }
}

// Two hourglass calls followed by a single normal call must clear the override cursor, so the
// calls set a state and are not counted.
void PlatformTest::pointerIsAStateNotAStack() {
    pointer::hourglass();
    pointer::hourglass();
    QVERIFY(QGuiApplication::overrideCursor());
    pointer::normal();
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!pointer::isHourglass());
}

// The room is measured in the font at its first size: as wide as `widthOf` (its advance or its ink,
// whichever is wider, and a pixel), as tall as `lines` lines of it.
void PlatformTest::textFittedOntoLinesThenSmaller_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widthOf");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("smaller");
    QTest::addColumn<bool>("whole");
    // Thirty capital Ws: a single long word with no break point.
    const QString w30(30, QLatin1Char('W'));
    QTest::newRow("fits as it stands") << "Star"
                                       << "Star" << 1 << QStringList{"Star"} << false << true;
    QTest::newRow("between words") << "Silver Emir"
                                   << "Silver E" << 2 << QStringList{"Silver", "Emir"} << false << true;
    QTest::newRow("inside a long word, evenly")
        << w30 << QString(20, QLatin1Char('W')) << 2
        << QStringList{QString(15, QLatin1Char('W')), QString(15, QLatin1Char('W'))} << false << true;
    QTest::newRow("one line, smaller")
        << w30 << QString(26, QLatin1Char('W')) << 1 << QStringList{w30} << true << true;
    // The room is two Ws wide, so even at the smallest size the text is cut; the expected lines
    // are unused when the text is not whole.
    QTest::newRow("cut at the smallest") << w30 << "WW" << 1 << QStringList{} << true << false;
}

void PlatformTest::textFittedOntoLinesThenSmaller() {
    QFETCH(QString, text);
    QFETCH(QString, widthOf);
    QFETCH(int, lines);
    QFETCH(QStringList, shown);
    QFETCH(bool, smaller);
    QFETCH(bool, whole);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    const QFontMetricsF metrics(font);
    // One extra pixel keeps rounding in the layout from pushing the measured text just past the
    // room.
    const qreal width = qMax(metrics.horizontalAdvance(widthOf), metrics.boundingRect(widthOf).width()) + 1;
    // The first line takes the font's full height and each further line one line spacing; the
    // added half pixel guards against rounding.
    const QSizeF room(width, metrics.height() + (lines - 1) * metrics.lineSpacing() + 0.5);

    // 8 points is the smallest size the fit may step down to.
    const FittedLines fitted = fitLines(text, font, room, 8);

    QCOMPARE(fitted.whole, whole);
    QCOMPARE(fitted.font.pointSizeF() < 10, smaller);
    QVERIFY(fitted.font.pointSizeF() >= 8);
    const QFontMetricsF at(fitted.font);
    for (const QString& line : fitted.lines)
        QVERIFY(at.horizontalAdvance(line) <= room.width());
    if (whole) {
        QCOMPARE(fitted.lines, shown);
    } else {
        QCOMPARE(fitted.lines.size(), 1);
        // A cut text ends as a single line closed by an ellipsis (U+2026).
        QVERIFY(fitted.lines[0].endsWith(QChar(0x2026)));
    }
}

QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
