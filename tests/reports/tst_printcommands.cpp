// The Print menu's three commands on the main window, answered through the scripted services, with
// the preview they open read and closed by its Return.

#include "ModalAnswerer.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "database/Records.h"
#include "platform/Pointer.h"
#include "platform/Windows.h"
#include "reports/Form1aa.h"
#include "reports/PreviewHook.h"
#include "reports/PrintCommands.h"
#include "reports/PrintOptionsDialog.h"
#include "reports/Progeny.h"
#include "reports/ReportControl.h"
#include "shared/Globals.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString kEarlierReport = QStringLiteral("Earlier Sire|Earlier Foal|Earlier Dam|E-1|Unknown");

void copyTemplates(const ProgramFolder& folder) {
    for (const QString& name : {QStringLiteral("HorseList.vsr"), QStringLiteral("ProdPrintSire.vsr"),
                                QStringLiteral("ProdPrintDam.vsr")})
        QVERIFY(QFile::copy(QStringLiteral(PROGRAM_FOLDER "/") + name, folder.file(name)));
}

struct Fixture {
    ProgramFolder folder;
    ScriptedServices scripted;
    std::unique_ptr<MainWindow> w;

    explicit Fixture(bool large = true) {
        gActivated = QStringLiteral("Yes");
        folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("progeny_family.sql")});
        copyTemplates(folder);
        gLayout = large ? QStringLiteral("L") : QString();
        w = std::make_unique<MainWindow>(large);
        w->Form_Load();
    }
    QStringList prodPrint() const {
        return querySql(
            folder.databasePath(),
            QStringLiteral("SELECT sire, prodogy, dam, reg, awards FROM ProdPrint ORDER BY prodogy"));
    }
};

// What the preview showed when it opened: its template, the texts of its first page; it is closed by
// its Return.
struct PreviewSeen {
    bool opened = false;
    QString templateFile;
    QString reportTemplate;
    QStringList texts;
    bool mainEnabledAfter = false;
    // The pointers while it was open: the main window's own, the one over the middle of the report,
    // and whether the screen's hourglass stood over every window.
    Qt::CursorShape mainCursor = Qt::BlankCursor;
    Qt::CursorShape reportCursor = Qt::BlankCursor;
    bool screenHourglass = true;
};

// The main window's pointer once a command has ended: its own again, the normal arrow.
bool mainPointerNormal(const QWidget* main) {
    return main->cursor().shape() == Qt::ArrowCursor;
}

std::unique_ptr<ModalAnswerer> returnFromPreview(PreviewSeen& seen, QWidget* main) {
    return std::make_unique<ModalAnswerer>([&seen, main](QWidget* modal) {
        auto* preview = qobject_cast<Form1aa*>(modal);
        if (!preview)
            return;
        seen.opened = true;
        seen.templateFile = QFileInfo(preview->vsReport1->TemplateFile()).fileName();
        seen.reportTemplate = gReportTemplate;
        seen.mainCursor = main->cursor().shape();
        const QWidget* report = preview->childAt(preview->vsReport1->geometry().center());
        if (!report)
            report = preview->vsReport1;
        seen.reportCursor = report->cursor().shape();
        seen.screenHourglass = QGuiApplication::overrideCursor() != nullptr;
        for (const reports::PageItem& item : preview->vsReport1->document().pages.at(0))
            seen.texts << item.text;
        preview->cmdReturn->click();
        seen.mainEnabledAfter = main->isEnabled();
    });
}

} // namespace

class PrintCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void refusals_data();
    void refusals();
    void progenyFound_data();
    void progenyFound();
    void noProgeny_data();
    void noProgeny();
    void failedReplacementKeepsTheEarlierReport();
    void printList();
    void everyAlphabetInTheReports_data();
    void everyAlphabetInTheReports();
    void progenyByTheNameKey_data();
    void progenyByTheNameKey();
    void progenyQueriesReadTheNameKeyIndex();
    void missingTemplate();
    void pedigreeRoadToThePreview();
    void pedigreeHourglassUntilRendered();
    void previewClosedByTheWindowManager();
};

void PrintCommandsTest::refusals_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("mainText");
    QTest::addColumn<QString>("sire");
    QTest::addColumn<bool>("hypothetical");
    QTest::addColumn<QString>("pedigreeMessage"); // "" for none: the print options open instead
    QTest::addColumn<QString>("progenyMessage");
    const QString select = QStringLiteral("You must select a horse to print.");
    QTest::newRow("Select A Horse") << true << QStringLiteral("Select A Horse") << QStringLiteral("Oak King")
                                    << false << select << select;
    QTest::newRow("Add New Horse") << false << QStringLiteral("Add New Horse") << QStringLiteral("Oak King")
                                   << false << select << select;
    QTest::newRow("empty sire box") << true << QStringLiteral("Acorn") << QString() << false << select
                                    << select;
    QTest::newRow("hypothetical") << false << QString() << QStringLiteral("Oak King") << true << QString()
                                  << QStringLiteral("There are no progeny for a hypothetical horse.");
    QTest::newRow("prompt in other letter case")
        << true << QStringLiteral("select a horse") << QStringLiteral("Oak King") << false << QString()
        << QStringLiteral("ignored");
}

void PrintCommandsTest::refusals() {
    QFETCH(bool, large);
    QFETCH(QString, mainText);
    QFETCH(QString, sire);
    QFETCH(bool, hypothetical);
    QFETCH(QString, pedigreeMessage);
    QFETCH(QString, progenyMessage);
    Fixture f(large);
    f.w->txtPed->blockSignals(true);
    f.w->txtPed->setText(mainText);
    f.w->txtPed->blockSignals(false);
    f.w->txt[0]->setText(sire);
    f.w->txt[1]->setText(QStringLiteral("Willow"));
    f.w->lblhypo->setVisible(hypothetical);
    QStringList opened;
    ModalAnswerer closeOptions([&opened](QWidget* modal) {
        opened << modal->objectName();
        if (auto* options = qobject_cast<PrintOptionsDialog*>(modal))
            options->cmdPrint->click();
    });

    f.w->mnuPrintPedigree_Click();
    if (pedigreeMessage.isEmpty()) {
        QVERIFY(f.scripted.messages.isEmpty());
        QCOMPARE(opened, QStringList{QStringLiteral("frmPrint")});
    } else {
        QVERIFY(opened.isEmpty());
        QCOMPARE(f.scripted.messages.size(), 1);
        QCOMPARE(f.scripted.messages[0].text, pedigreeMessage);
        QCOMPARE(f.scripted.messages[0].style, 48);
        QCOMPARE(f.scripted.messages[0].title, QStringLiteral("Pedigree"));
    }
    if (progenyMessage == QLatin1String("ignored"))
        return;
    f.scripted.messages.clear();
    f.w->mnuPrintProgenyAwards_Click();
    QCOMPARE(f.scripted.messages.size(), 1);
    QCOMPARE(f.scripted.messages[0].text, progenyMessage);
    QCOMPARE(f.scripted.messages[0].style, 48);
    QCOMPARE(f.scripted.messages[0].title, QStringLiteral("Pedigree"));
    QCOMPARE(f.prodPrint(), QStringList{kEarlierReport});
    QVERIFY(!pointer::isHourglass());
}

void PrintCommandsTest::progenyFound_data() {
    QTest::addColumn<QString>("horse");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("stallion") << QStringLiteral("Oak King") << QStringLiteral("ProdPrintSire.vsr")
                              << QStringList{QStringLiteral("Oak King|Acorn|Willow|A-1|Best Filly 2010"),
                                             QStringLiteral("Oak King|zebra Dancer|Unknown|Z-2|Unknown"),
                                             QStringLiteral("Oak King|Zephyr|Unknown|Z-1|Unknown")};
    QTest::newRow("mare") << QStringLiteral("Willow") << QStringLiteral("ProdPrintDam.vsr")
                          << QStringList{
                                 QStringLiteral("Oak King|Acorn|Willow|A-1|Best Filly 2010"),
                                 QStringLiteral("O'Malley's \"Pride\"|Little Pride|Willow|LP-1|Unknown")};
    QTest::newRow("name with quotes")
        << QStringLiteral("O'Malley's \"Pride\"") << QStringLiteral("ProdPrintSire.vsr")
        << QStringList{QStringLiteral("O'Malley's \"Pride\"|Little Pride|Willow|LP-1|Unknown")};
}

void PrintCommandsTest::progenyFound() {
    QFETCH(QString, horse);
    QFETCH(QString, templateName);
    QFETCH(QStringList, rows);
    Fixture f;
    f.w->setMainText(horse);
    f.w->setEnabled(false); // as the preview finds it when the wait window has been up
    PreviewSeen seen;
    auto answerer = returnFromPreview(seen, f.w.get());
    f.w->mnuPrintProgenyAwards_Click();
    QVERIFY(seen.opened);
    QCOMPARE(seen.templateFile, templateName);
    QCOMPARE(seen.reportTemplate, templateName);
    QVERIFY(seen.mainEnabledAfter);
    QVERIFY(f.scripted.messages.isEmpty());
    QCOMPARE(f.prodPrint(), rows);
    for (const QString& row : rows)
        QVERIFY2(seen.texts.contains(row.section(QLatin1Char('|'), 1, 1)), qPrintable(row));
    QVERIFY(seen.texts.contains(QStringLiteral("Progeny of ") + horse));
    QCOMPARE(gReportTemplate, QString()); // cleared by Return
    // The hourglass over the main window alone: over the preview the normal arrow.
    QCOMPARE(seen.mainCursor, Qt::WaitCursor);
    QCOMPARE(seen.reportCursor, Qt::ArrowCursor);
    QVERIFY(!seen.screenHourglass);
    QVERIFY(mainPointerNormal(f.w.get()));
    QVERIFY(!pointer::isHourglass());
}

void PrintCommandsTest::noProgeny_data() {
    QTest::addColumn<QString>("horse");
    QTest::newRow("mare without foals") << QStringLiteral("Birch");
    QTest::newRow("gelding, named as a dam by mistake") << QStringLiteral("Iron Duke");
}

void PrintCommandsTest::noProgeny() {
    QFETCH(QString, horse);
    Fixture f;
    f.w->setMainText(horse);
    PreviewSeen seen;
    auto answerer = returnFromPreview(seen, f.w.get());
    QString templateDuringMessage;
    Qt::CursorShape cursorDuringMessage = Qt::BlankCursor;
    f.scripted.onMessage = [&](const ScriptedServices::Message&) {
        templateDuringMessage = gReportTemplate;
        cursorDuringMessage = f.w->cursor().shape();
    };
    f.w->mnuPrintProgenyAwards_Click();
    QVERIFY(!seen.opened);
    QCOMPARE(f.scripted.messages.size(), 1);
    QCOMPARE(f.scripted.messages[0].text, QStringLiteral("There are no progeny for ") + horse);
    QCOMPARE(f.scripted.messages[0].style, 48);
    QCOMPARE(f.scripted.messages[0].title, QStringLiteral("No Records"));
    QVERIFY(templateDuringMessage.startsWith(QLatin1String("ProdPrint")));
    QCOMPARE(cursorDuringMessage, Qt::WaitCursor);
    QCOMPARE(gReportTemplate, QString());
    QCOMPARE(f.prodPrint(), QStringList{kEarlierReport});
    QVERIFY(mainPointerNormal(f.w.get()));
    QVERIFY(!pointer::isHourglass());
}

// A failure while the new rows go in leaves the earlier report whole; the error is shown and no preview
// opens.
void PrintCommandsTest::failedReplacementKeepsTheEarlierReport() {
    Fixture f;
    runSql(f.folder.databasePath(),
           QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON ProdPrint WHEN NEW.prodogy = 'Zephyr' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    f.w->setMainText(QStringLiteral("Oak King"));
    PreviewSeen seen;
    auto answerer = returnFromPreview(seen, f.w.get());
    f.w->mnuPrintProgenyAwards_Click();
    QVERIFY(!seen.opened);
    QCOMPARE(f.scripted.messages.size(), 1);
    QVERIFY2(f.scripted.messages[0].text.contains(QStringLiteral("refused")),
             qPrintable(f.scripted.messages[0].text));
    QCOMPARE(f.prodPrint(), QStringList{kEarlierReport});
    QVERIFY(mainPointerNormal(f.w.get()));
    QVERIFY(!pointer::isHourglass());
}

// No check: also in a hypothetical mating; the list leaves companion records out.
void PrintCommandsTest::printList() {
    Fixture f(false);
    f.w->txtPed->setText(QString());
    f.w->lblhypo->show();
    PreviewSeen seen;
    auto answerer = returnFromPreview(seen, f.w.get());
    f.w->mnuPrintList_Click();
    QVERIFY(seen.opened);
    QCOMPARE(seen.templateFile, QStringLiteral("HorseList.vsr"));
    QCOMPARE(seen.reportTemplate, QStringLiteral("HorseList.vsr"));
    // Horses that are no one's parent stand once, as themselves.
    for (const QString& horse :
         {QStringLiteral("Acorn"), QStringLiteral("Zephyr"), QStringLiteral("zebra Dancer"),
          QStringLiteral("Little Pride"), QStringLiteral("Oddity")})
        QCOMPARE(seen.texts.count(horse), 1);
    for (const QString& text : seen.texts)
        QVERIFY2(!text.startsWith(QLatin1String("zzzzz")), qPrintable(text));
    QCOMPARE(gReportTemplate, QString());
    QVERIFY(f.scripted.messages.isEmpty());
    QCOMPARE(seen.mainCursor, Qt::WaitCursor);
    QCOMPARE(seen.reportCursor, Qt::ArrowCursor);
    QVERIFY(!seen.screenHourglass);
    QVERIFY(mainPointerNormal(f.w.get()));
    QVERIFY(!pointer::isHourglass());
}

// A template that is missing: the file and the reason, no preview, the main window enabled again.
void PrintCommandsTest::everyAlphabetInTheReports_data() {
    QTest::addColumn<QString>("horse");
    QTest::addColumn<QStringList>("progeny");
    QTest::newRow("CJK stallion, Hebrew foal")
        << QStringLiteral("雪風") << QStringList{"雪風|אורה|Unknown|IL-1"};
    QTest::newRow("Cyrillic stallion")
        << QStringLiteral("Звезда")
        << QStringList{"Звезда|Ardent|Αθηνά|AR-1", "Звезда|Zephyr Light|אורה|ZL-1"};
    QTest::newRow("Greek mare") << QStringLiteral("Αθηνά") << QStringList{"Звезда|Ardent|Αθηνά|AR-1"};
}

// Names that begin with letters outside the Latin alphabets sort after the companion records' prefix,
// yet the list report lists every horse and a progeny report every foal, companion records left out.
void PrintCommandsTest::everyAlphabetInTheReports() {
    QFETCH(QString, horse);
    QFETCH(QStringList, progeny);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), QStringLiteral("other_alphabets.sql")});
    gDatabasePath = folder.databasePath();

    QFile listTemplate(QStringLiteral(PROGRAM_FOLDER "/HorseList.vsr"));
    QVERIFY(listTemplate.open(QIODevice::ReadOnly));
    const QString query =
        QJsonDocument::fromJson(listTemplate.readAll()).object().value("recordSource").toString();
    db::Database database = records::openDatabase();
    QCOMPARE(database.readColumns(query, {QStringLiteral("prodogy")}).first(),
             (QStringList{"Ardent", "Zara", "Zephyr Light", "Αθηνά", "Звезда", "אורה", "雪風"}));
    database.close();

    QCOMPARE(reports::collectProgeny(horse).count, progeny.size());
    QCOMPARE(querySql(folder.databasePath(),
                      QStringLiteral("SELECT sire, prodogy, dam, reg FROM ProdPrint ORDER BY reg")),
             progeny);
}

// The progeny are the foals whose link names the horse as a seek finds it: also in other letters with
// diacritics; beside an older file's other horse of the same name key, the links spelled as this one.
void PrintCommandsTest::progenyByTheNameKey_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("setup"); // SQL run on the register first
    QTest::addColumn<QString>("horse");
    QTest::addColumn<QStringList>("progeny");
    QTest::newRow("a mare's foals linked in other letters")
        << QStringLiteral("older_spellings.sql") << QString() << QStringLiteral("Étoile Filante")
        << QStringList{"Orion|Comet|étoile filante|C-1|", "Unknown|Nova|ÉTOILE FILANTE|N-1|"};
    QTest::newRow("a stallion's foal linked in other letters")
        << QStringLiteral("diacritics.sql")
        << QStringLiteral("UPDATE Pedigree SET sire = 'öDÖN' WHERE prodogy = 'Étoile Filante'")
        << QStringLiteral("Ödön") << QStringList{"öDÖN|Étoile Filante|Zara||"};
    QTest::newRow("the first of two mares of one key")
        << QStringLiteral("shared_name_keys.sql") << QString() << QStringLiteral("Étoile")
        << QStringList{"Unknown|Little Star|Étoile|LS-1|"};
    QTest::newRow("the second of two mares of one key")
        << QStringLiteral("shared_name_keys.sql") << QString() << QStringLiteral("ÉTOILE")
        << QStringList{"Unknown|Big Star|ÉTOILE|BS-1|"};
}

void PrintCommandsTest::progenyByTheNameKey() {
    QFETCH(QString, fixture);
    QFETCH(QString, setup);
    QFETCH(QString, horse);
    QFETCH(QStringList, progeny);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql"), fixture});
    if (!setup.isEmpty())
        runSql(folder.databasePath(), setup);
    gDatabasePath = folder.databasePath();

    QCOMPARE(reports::collectProgeny(horse).count, progeny.size());
    QCOMPARE(
        querySql(folder.databasePath(),
                 QStringLiteral("SELECT sire, prodogy, dam, reg, awards FROM ProdPrint ORDER BY prodogy")),
        progeny);
}

// On a register of this build the look-up and the progeny queries read the name-key indexes, never the
// whole table.
void PrintCommandsTest::progenyQueriesReadTheNameKeyIndex() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("progeny_family.sql")});
    const QStringList statements = reports::progenyStatements();
    const QStringList indexes = {"Prodogy", "PedigreeSireNames", "PedigreeDamNames", "PedigreeSireNames",
                                 "PedigreeDamNames"};
    QCOMPARE(statements.size(), indexes.size());
    for (qsizetype i = 0; i < statements.size(); ++i) {
        const QString plan =
            querySql(folder.databasePath(), QStringLiteral("EXPLAIN QUERY PLAN ") + statements[i])
                .join(QLatin1Char('\n'));
        QVERIFY2(plan.contains(QStringLiteral("USING INDEX %1 (").arg(indexes[i])),
                 qPrintable(statements[i] + QLatin1Char('\n') + plan));
        QVERIFY2(!plan.contains(QLatin1String("SCAN")), qPrintable(statements[i] + QLatin1Char('\n') + plan));
    }
}

void PrintCommandsTest::missingTemplate() {
    Fixture f;
    QVERIFY(QFile::remove(f.folder.file(QStringLiteral("HorseList.vsr"))));
    f.w->setEnabled(false);
    PreviewSeen seen;
    auto answerer = returnFromPreview(seen, f.w.get());
    f.w->mnuPrintList_Click();
    QVERIFY(!seen.opened);
    QCOMPARE(f.scripted.messages.size(), 1);
    const QString text = f.scripted.messages[0].text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(f.folder.file(QStringLiteral("HorseList.vsr")))) &&
                 text.contains(QStringLiteral("the file does not exist.")),
             qPrintable(text));
    QVERIFY(f.w->isEnabled());
    QVERIFY(!pointer::isHourglass());
}

// Print Pedigree, the options' Preview, the wait window and the preview it opens: with no pedigree
// template in the folder the preview says so, and nothing is left waiting or disabled.
void PrintCommandsTest::pedigreeRoadToThePreview() {
    Fixture f;
    reports::installPreviewOpener();
    f.w->show();
    f.w->setMainText(QStringLiteral("Acorn"));
    QStringList opened;
    ModalAnswerer answer([&opened](QWidget* modal) {
        opened << modal->objectName();
        if (auto* options = qobject_cast<PrintOptionsDialog*>(modal))
            options->cmdPreview->click();
    });
    f.w->mnuPrintPedigree_Click();
    QTRY_VERIFY(!f.scripted.messages.isEmpty());
    QTRY_VERIFY(!windows::find(QStringLiteral("frmWait")));
    QCOMPARE(opened, QStringList{QStringLiteral("frmPrint")});
    QCOMPARE(f.scripted.messages.size(), 1);
    QVERIFY2(f.scripted.messages[0].text.contains(QStringLiteral("FiveGenP.vsr")),
             qPrintable(f.scripted.messages[0].text)); // the fixture's options ask for portrait
    QVERIFY(f.w->isEnabled());
    QTRY_VERIFY(!pointer::isHourglass());
    reports::setPreviewOpener({});
}

// The wait window's hourglass stands over the screen until the pedigree has rendered, also when the
// window system activates the disabled main window meanwhile; over the rendered preview it is normal.
void PrintCommandsTest::pedigreeHourglassUntilRendered() {
    Fixture f;
    QVERIFY(QFile::copy(QStringLiteral(PROGRAM_FOLDER "/FiveGenP.vsr"),
                        f.folder.file(QStringLiteral("FiveGenP.vsr"))));
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.w->setMainText(QStringLiteral("Acorn"));
    const auto screenHourglass = [] {
        return pointer::isHourglass() && QGuiApplication::overrideCursor() &&
               QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    QList<bool> hourglass; // just before the preview opens, then once it is shown
    reports::setPreviewOpener([&] {
        // As the window system may do when the print options go: the disabled main window is activated.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(f.w.get(), &activate);
        QTest::qWait(20);
        hourglass << screenHourglass();
        reports::showPreview(f.w.get());
    });
    QStringList opened;
    ModalAnswerer answer([&](QWidget* modal) {
        opened << modal->objectName();
        if (auto* options = qobject_cast<PrintOptionsDialog*>(modal)) {
            (opened.size() == 1 ? options->cmdPreview : options->cmdPrint)->click();
        } else if (auto* preview = qobject_cast<Form1aa*>(modal)) {
            hourglass << screenHourglass();
            // Outside the answer: Return opens the print options again.
            QTimer::singleShot(0, preview->cmdReturn, &QPushButton::click);
        }
    });
    f.w->mnuPrintPedigree_Click();
    QTRY_COMPARE(opened, (QStringList{QStringLiteral("frmPrint"), QStringLiteral("Form1aa"),
                                      QStringLiteral("frmPrint")}));
    QCOMPARE(hourglass, (QList<bool>{true, false}));
    QTRY_VERIFY(f.w->isEnabled());
    QVERIFY(!windows::find(QStringLiteral("frmWait")));
    QVERIFY(!pointer::isHourglass());
    QVERIFY(f.scripted.messages.isEmpty());
    reports::setPreviewOpener({});
}

// The list's preview closed with the window's close button (or Alt+F4) leaves as its Return does: the
// following Print Pedigree previews the pedigree, not the list again.
void PrintCommandsTest::previewClosedByTheWindowManager() {
    Fixture f;
    QVERIFY(QFile::copy(QStringLiteral(PROGRAM_FOLDER "/FiveGenP.vsr"),
                        f.folder.file(QStringLiteral("FiveGenP.vsr"))));
    reports::installPreviewOpener();
    f.w->show();
    f.w->setMainText(QStringLiteral("Acorn"));
    QStringList seen;
    ModalAnswerer answer([&seen](QWidget* modal) {
        if (auto* preview = qobject_cast<Form1aa*>(modal)) {
            seen << QFileInfo(preview->vsReport1->TemplateFile()).fileName();
            // As the window manager asks, outside the answer: Return may open the print options.
            QTimer::singleShot(0, preview, [preview] {
                QCloseEvent close;
                QCoreApplication::sendEvent(preview->windowHandle(), &close);
            });
        } else if (auto* options = qobject_cast<PrintOptionsDialog*>(modal)) {
            const bool first = !seen.contains(QStringLiteral("frmPrint"));
            seen << options->objectName();
            (first ? options->cmdPreview : options->cmdPrint)->click();
        }
    });
    f.w->mnuPrintList_Click();
    QCOMPARE(seen, QStringList{QStringLiteral("HorseList.vsr")});
    QCOMPARE(gReportTemplate, QString());
    QVERIFY(f.w->isEnabled());
    QVERIFY(!pointer::isHourglass());

    f.w->mnuPrintPedigree_Click();
    QTRY_COMPARE(seen, (QStringList{QStringLiteral("HorseList.vsr"), QStringLiteral("frmPrint"),
                                    QStringLiteral("FiveGenP.vsr"), QStringLiteral("frmPrint")}));
    QTRY_VERIFY(f.w->isEnabled());
    QVERIFY(f.scripted.messages.isEmpty());
    reports::setPreviewOpener({});
}

QTEST_MAIN(PrintCommandsTest)
#include "tst_printcommands.moc"
