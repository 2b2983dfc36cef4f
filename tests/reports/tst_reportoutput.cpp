// The shipped templates' real output, read back from the PDF with pdftotext, and pictures for review.

#include "ScriptedServices.h"
#include "TestSupport.h"
#include "platform/HiddenTemporary.h"
#include "reports/Form1aa.h"
#include "reports/Progeny.h"
#include "reports/ReportControl.h"
#include "reports/ReportData.h"
#include "shared/Globals.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <sys/stat.h>

namespace {

// One page of a PDF as text, in reading order.
QString pdfPage(const QString& pdf, int page) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(pdf));
    return QString::fromUtf8(tool.readAllStandardOutput());
}

int pdfPages(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {pdf});
    tool.waitForFinished(60000);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(QString::fromUtf8(tool.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The horses' names found on a page's text, in the order they stand there.
QStringList namesOn(const QString& text, const QStringList& names) {
    QList<std::pair<qsizetype, QString>> found;
    for (const QString& name : names) {
        const QRegularExpression word(QStringLiteral("(^|\\s\\s)") + QRegularExpression::escape(name) +
                                          QStringLiteral("(\\s\\s|$)"),
                                      QRegularExpression::MultilineOption);
        for (auto it = word.globalMatch(text); it.hasNext();)
            found.append({it.next().capturedStart(), name});
    }
    std::sort(found.begin(), found.end());
    QStringList out;
    for (const auto& f : found)
        out << f.second;
    return out;
}

// 100 horses "Horse 001" to "Horse 100", stored against name order, each with its companion record;
// returns the names in name order.
QStringList makeHundredHorses(const ProgramFolder& folder) {
    folder.makeDatabase({QStringLiteral("options.sql")});
    QStringList sql;
    QStringList expected;
    for (int i = 100; i >= 1; --i) {
        const QString name = QStringLiteral("Horse %1").arg(i, 3, 10, QLatin1Char('0'));
        sql << QStringLiteral(
                   "INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, birthdate) "
                   "VALUES ('%1', 'Unknown', 'Unknown', 'R%2', 'Sire', 'Arabian', 'Bay', 'Owner', '2001');"
                   "INSERT INTO Pedigree (prodogy, sire, dam, Sex) VALUES ('zzzzz%1', '%1', 'Unknown', "
                   "'Sire');")
                   .arg(name)
                   .arg(i);
    }
    runSql(folder.databasePath(), sql.join(QLatin1Char('\n')));
    for (int i = 1; i <= 100; ++i)
        expected << QStringLiteral("Horse %1").arg(i, 3, 10, QLatin1Char('0'));
    return expected;
}

// Renders a template of the program folder to a PDF in the test's home folder; returns the file.
QString printToPdf(const ProgramFolder& folder, const QString& templateName) {
    reports::ReportControl control;
    control.setDataFile(folder.databasePath());
    control.setTemplateFile(QStringLiteral(PROGRAM_FOLDER "/") + templateName);
    control.setOutputTarget(1);
    control.Render();
    return control.lastPdfFile();
}

// Starts the print helper on a template of the program folder, stopping where `stop` says, and waits
// until it says it is there.
bool startHelper(QProcess& helper, const ProgramFolder& folder, const QString& templateName,
                 const QString& stop, const QStringList& options = {}) {
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QStringLiteral(PRINT_HELPER_PATH),
                 QStringList{folder.databasePath(), QStringLiteral(PROGRAM_FOLDER "/") + templateName, stop} +
                     options);
    return helper.waitForReadyRead(60000) && helper.readLine() == stop.toUtf8() + '\n';
}

// Every file under a folder and its subfolders, hidden ones included, relative to it.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QString screenshotFolder() {
    const QString dir = QStringLiteral(PROGRAM_FOLDER "/screenshots/reports");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class ReportOutputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listReadBack();
    void killedPrintLeavesNoPdf_data();
    void killedPrintLeavesNoPdf();
    void pdfNamedWhenWhole();
    void printOutlivesAnotherCleanUp();
    void killedPrintsLeaveNothingBehind_data();
    void killedPrintsLeaveNothingBehind();
    void progenyReadBack_data();
    void progenyReadBack();
    void progenyOfTheHorseAsNamed_data();
    void progenyOfTheHorseAsNamed();
    void printShowsWhatThePreviewShows();
    void pictures();

private:
    std::unique_ptr<QTemporaryDir> home_; // each test's own, so that each print is the first there
};

// Named as the program names itself, as the print helper is, so that both keep their rows in the same
// cache folder.
void ReportOutputTest::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("Bloodlinery"));
}

void ReportOutputTest::init() {
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("HOME", home_->path().toUtf8());
    qputenv("XDG_CACHE_HOME", (home_->path() + QStringLiteral("/.cache")).toUtf8());
    reports::ReportControl::setPdfOnlyForTesting(true);
}

// 100 horses: 35 rows fit a landscape page under the heads (9106 twips of 260 each), so the names fall
// 35, 35 and 30 on three pages.
void ReportOutputTest::listReadBack() {
    ProgramFolder folder;
    const QStringList expected = makeHundredHorses(folder);

    const QString pdf = printToPdf(folder, QStringLiteral("HorseList.vsr"));
    QCOMPARE(pdf, home_->path() + QStringLiteral("/HorseList.pdf"));
    QCOMPARE(pdfPages(pdf), 3);
    const QList<int> perPage{35, 35, 30};
    int at = 0;
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfPage(pdf, page);
        QVERIFY(text.contains(QStringLiteral("Horses in the Register")));
        QVERIFY(text.contains(QStringLiteral("Reg. No.")));
        QVERIFY2(text.contains(QStringLiteral("Page %1 of 3").arg(page)), qPrintable(text));
        QCOMPARE(namesOn(text, expected), expected.mid(at, perPage[page - 1]));
        QVERIFY(!text.contains(QStringLiteral("zzzzz")));
        at += perPage[page - 1];
    }
}

void ReportOutputTest::killedPrintLeavesNoPdf_data() {
    QTest::addColumn<bool>("killed");
    QTest::newRow("killed halfway") << true;
    QTest::newRow("still printing") << false;
}

// A print killed while it writes its PDF leaves no file under the report's name, so that the next print
// is HorseList.pdf, whole; that print removes the dead print's temporary file, but never the one of a
// print still under way in another copy of the program.
void ReportOutputTest::killedPrintLeavesNoPdf() {
    QFETCH(bool, killed);
    ProgramFolder folder;
    makeHundredHorses(folder);
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QStringLiteral(PRINT_HELPER_PATH),
                 {folder.databasePath(), QStringLiteral(PROGRAM_FOLDER "/HorseList.vsr")});
    QVERIFY(helper.waitForReadyRead(60000));
    QCOMPARE(helper.readLine(), QByteArray("writing\n"));
    const QDir home(home_->path());
    const QStringList during = home.entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(during.size(), 1);
    const QString temporary = during.first();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\.HorseList\\.pdf\\.[A-Za-z0-9]{6}$"))
                 .match(temporary)
                 .hasMatch(),
             qPrintable(temporary));
    if (killed) {
        helper.kill();
        QVERIFY(helper.waitForFinished());
    }

    const QString pdf = printToPdf(folder, QStringLiteral("HorseList.vsr"));
    QCOMPARE(pdf, home_->path() + QStringLiteral("/HorseList.pdf"));
    QCOMPARE(pdfPages(pdf), 3);
    QVERIFY(pdfPage(pdf, 3).contains(QStringLiteral("Horse 100")));
    QStringList left{QStringLiteral("HorseList.pdf")};
    if (!killed)
        left.prepend(temporary);
    QCOMPARE(home.entryList(QDir::Files | QDir::Hidden, QDir::Name), left);
    if (!killed) {
        helper.kill();
        QVERIFY(helper.waitForFinished());
    }
}

// The PDF takes its name when it is whole: one that another print finished meanwhile under the report's
// name stays as it is, and this one becomes the next, "HorseList (2).pdf".
void ReportOutputTest::pdfNamedWhenWhole() {
    const mode_t mask = ::umask(022);
    ProgramFolder folder;
    makeHundredHorses(folder);
    const QString other = home_->path() + QStringLiteral("/HorseList.pdf");
    reports::ReportControl::setPdfWriteHookForTesting([&](const QString&) {
        QFile file(other);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.write("another print");
    });
    const QString pdf = printToPdf(folder, QStringLiteral("HorseList.vsr"));
    reports::ReportControl::setPdfWriteHookForTesting(nullptr);
    QCOMPARE(pdf, home_->path() + QStringLiteral("/HorseList (2).pdf"));
    QVERIFY(pdfPage(pdf, 1).contains(QStringLiteral("Horse 001")));
    // Readable by others where the user's mask allows it, as any file the user saves.
    QVERIFY(QFile::permissions(pdf).testFlags(QFileDevice::ReadOwner | QFileDevice::ReadOther));
    QFile file(other);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("another print"));
    QCOMPARE(QDir(home_->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("HorseList (2).pdf"), QStringLiteral("HorseList.pdf")}));
    ::umask(mask);
}

// Another copy's print removes the temporary files that no print holds; one this print has just made and
// not yet locked is among them. This print then makes another and saves its PDF whole.
void ReportOutputTest::printOutlivesAnotherCleanUp() {
    ProgramFolder folder;
    makeHundredHorses(folder);
    QProcess helper;
    QVERIFY(startHelper(helper, folder, QStringLiteral("HorseList.vsr"), QStringLiteral("made")));
    QCOMPARE(printToPdf(folder, QStringLiteral("HorseList.vsr")),
             home_->path() + QStringLiteral("/HorseList.pdf"));
    helper.write("go on\n");
    QVERIFY(helper.waitForFinished(60000));
    QCOMPARE(helper.exitCode(), 0);
    const QString second = home_->path() + QStringLiteral("/HorseList (2).pdf");
    QCOMPARE(helper.readAllStandardOutput(), QByteArray("saved ") + second.toUtf8() + '\n');
    QCOMPARE(pdfPages(second), 3);
    QCOMPARE(QDir(home_->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("HorseList (2).pdf"), QStringLiteral("HorseList.pdf")}));
}

void ReportOutputTest::killedPrintsLeaveNothingBehind_data() {
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QStringList>("after");
    const QStringList list{QStringLiteral("HorseList.pdf")};
    QTest::newRow("rows file made") << "rows" << QStringList() << QStringList() << "HorseList.vsr" << list;
    QTest::newRow("rows file made where files need a name")
        << "rows" << QStringList{QStringLiteral("named-rows")} << QStringList() << "HorseList.vsr" << list;
    QTest::newRow("name found free on FAT")
        << "naming" << QStringList{QStringLiteral("fat")} << list << "HorseList.vsr"
        << QStringList{QStringLiteral("HorseList (2).pdf"), QStringLiteral("HorseList.pdf")};
    QTest::newRow("next print of another report")
        << "writing" << QStringList() << QStringList() << "ProdPrintDam.vsr"
        << QStringList{QStringLiteral("ProdPrintDam.pdf")};
}

// A print killed at any moment leaves nothing under a PDF's name, and what it leaves elsewhere (its rows
// file, its temporary PDF) the next print into that folder removes, whatever its report: that print
// takes the first free name.
void ReportOutputTest::killedPrintsLeaveNothingBehind() {
    QFETCH(QString, stop);
    QFETCH(QStringList, options);
    QFETCH(QStringList, before);
    QFETCH(QString, next);
    QFETCH(QStringList, after);
    ProgramFolder folder;
    makeHundredHorses(folder);
    runSql(folder.databasePath(),
           QStringLiteral("INSERT INTO ProdPrint (sire, prodogy, dam, reg, awards) "
                          "VALUES ('Horse 001', 'Horse 002', 'Horse 003', 'R2', 'Unknown')"));
    for (const QString& name : before) {
        QFile file(home_->path() + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("an earlier print") > 0);
    }
    QProcess helper;
    QVERIFY(startHelper(helper, folder, QStringLiteral("HorseList.vsr"), stop, options));
    helper.kill();
    QVERIFY(helper.waitForFinished());

    const bool fat = options.contains(QStringLiteral("fat"));
    const bool namedRows = options.contains(QStringLiteral("named-rows"));
    hiddentemp::setPlainRenameOnlyForTesting(fat);
    reports::RowSpool::setNamedFilesOnlyForTesting(namedRows);
    const QString pdf = printToPdf(folder, next);
    hiddentemp::setPlainRenameOnlyForTesting(false);
    reports::RowSpool::setNamedFilesOnlyForTesting(false);
    QCOMPARE(pdf, home_->path() + QLatin1Char('/') + after.first());
    QVERIFY(pdfPages(pdf) >= 1);
    QCOMPARE(QDir(home_->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), after);
    QCOMPARE(filesUnder(home_->path() + QStringLiteral("/.cache")), QStringList());
}

void ReportOutputTest::progenyReadBack_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("sire") << QStringLiteral("ProdPrintSire.vsr")
                          << QStringLiteral(
                                 "('Silver Emir', 'Windhaven Sultan', 'Windhaven Rose', 'AR-1', "
                                 "'Champion' || char(13) || char(10) || 'Reserve Champion'), "
                                 "('Silver Emir', 'Tamarind Prince', 'Copper Penny', 'AR-2', 'Unknown')")
                          << QStringLiteral("Progeny of Silver Emir")
                          << QStringList{QStringLiteral("Tamarind Prince Copper Penny AR-2 Unknown"),
                                         QStringLiteral("Windhaven Sultan Windhaven Rose AR-1 Champion"),
                                         QStringLiteral("Reserve Champion")};
    QTest::newRow("dam") << QStringLiteral("ProdPrintDam.vsr")
                         << QStringLiteral(
                                "('Dawnridge Khan', 'Tamsin Rose', 'Fairhill Mira', 'AR-3', 'Unknown')")
                         << QStringLiteral("Progeny of Fairhill Mira")
                         << QStringList{QStringLiteral("Tamsin Rose Dawnridge Khan AR-3 Unknown")};
}

void ReportOutputTest::progenyReadBack() {
    QFETCH(QString, templateName);
    QFETCH(QString, rows);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    runSql(folder.databasePath(),
           QStringLiteral("INSERT INTO ProdPrint (sire, prodogy, dam, reg, awards) VALUES ") + rows);
    const QString pdf = printToPdf(folder, templateName);
    QCOMPARE(pdfPages(pdf), 1);
    const QString text = pdfPage(pdf, 1);
    QVERIFY(text.contains(title));
    QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
    // Columns in reading order, blanks between them folded.
    QStringList got;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.simplified();
        for (const QString& want : lines) {
            if (line == want)
                got << line;
        }
    }
    QCOMPARE(got, lines);
}

void ReportOutputTest::progenyOfTheHorseAsNamed_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QStringList>("foals");
    const QStringList sired{QStringLiteral("Amber"), QStringLiteral("Birch")};
    const QStringList foaled{QStringLiteral("Cedar"), QStringLiteral("Dove")};
    QTest::newRow("Sire") << "Sire"
                          << "ProdPrintSire.vsr" << sired;
    QTest::newRow("Dam") << "Dam"
                         << "ProdPrintDam.vsr" << foaled;
    QTest::newRow("sire in small letters") << "sire"
                                           << "ProdPrintDam.vsr" << foaled;
    QTest::newRow("no sex") << ""
                            << "ProdPrintDam.vsr" << foaled;
    QTest::newRow("Gelding") << "Gelding"
                             << "ProdPrintDam.vsr" << foaled;
}

// Only a horse whose sex is exactly "Sire" is reported as a sire, every other as a dam. The report is
// titled with the horse's own name, "Ghost", also where the first foal's record spells it "ghost".
void ReportOutputTest::progenyOfTheHorseAsNamed() {
    QFETCH(QString, sex);
    QFETCH(QString, templateName);
    QFETCH(QStringList, foals);
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    runSql(folder.databasePath(),
           QStringLiteral(
               "INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex) VALUES "
               "('Ghost', 'Unknown', 'Unknown', 'G-1', '%1'), "
               "('zzzzzGhost', 'Ghost', 'Unknown', 'G-1', '%1'), "
               "('Amber', 'ghost', 'Willow', 'A-1', 'Dam'), ('Birch', 'Ghost', 'Willow', 'B-1', 'Sire'), "
               "('Cedar', 'Oak', 'ghost', 'C-1', 'Dam'), ('Dove', 'Oak', 'Ghost', 'D-1', 'Dam')")
               .arg(sex));
    gDatabasePath = folder.databasePath();
    const reports::Progeny progeny = reports::collectProgeny(QStringLiteral("Ghost"));
    QCOMPARE(progeny.templateName, templateName);
    QCOMPARE(progeny.count, 2);
    const QString text = pdfPage(printToPdf(folder, templateName), 1);
    QVERIFY2(text.contains(QStringLiteral("Progeny of Ghost")) &&
                 !text.contains(QStringLiteral("Progeny of ghost")),
             qPrintable(text));
    QCOMPARE(namesOn(text, {QStringLiteral("Amber"), QStringLiteral("Birch"), QStringLiteral("Cedar"),
                            QStringLiteral("Dove")}),
             foals);
}

// Another copy of the program refills the progeny table while this one's preview is open: Print still
// prints the progeny the preview shows.
void ReportOutputTest::printShowsWhatThePreviewShows() {
    ProgramFolder folder;
    folder.makeDatabase({QStringLiteral("options.sql")});
    QFile::copy(QStringLiteral(PROGRAM_FOLDER "/ProdPrintSire.vsr"),
                folder.file(QStringLiteral("ProdPrintSire.vsr")));
    runSql(folder.databasePath(),
           QStringLiteral("INSERT INTO ProdPrint (sire, prodogy, dam, reg, awards) VALUES ('Dawnridge Khan', "
                          "'Tamsin Rose', 'Fairhill Mira', 'AR-3', 'Unknown')"));
    ScriptedServices scripted;
    gReportTemplate = QStringLiteral("ProdPrintSire.vsr");
    Form1aa preview;
    preview.Form_Load();
    QVERIFY(!preview.loadFailed());
    runSql(folder.databasePath(),
           QStringLiteral(
               "DELETE FROM ProdPrint; INSERT INTO ProdPrint (sire, prodogy, dam, reg, awards) VALUES "
               "('Silver Emir', 'Windhaven Sultan', 'Windhaven Rose', 'AR-1', 'Champion')"));
    preview.cmdPrint->click();
    const QString pdf = preview.vsReport1->lastPdfFile();
    QVERIFY(!pdf.isEmpty());
    const QString text = pdfPage(pdf, 1);
    QVERIFY2(text.contains(QStringLiteral("Progeny of Dawnridge Khan")) &&
                 text.contains(QStringLiteral("Tamsin Rose")),
             qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Silver Emir")) && !text.contains(QStringLiteral("Windhaven")),
             qPrintable(text));
    gReportTemplate.clear();
}

// Every page of the list and of both progeny reports on the shipped register, and the preview at
// zoom 50 and 100, as PNG files for review.
void ReportOutputTest::pictures() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    gDatabasePath = folder.databasePath();
    const QString out = screenshotFolder();
    const QList<std::pair<QString, QString>> reportsOf{
        {QStringLiteral("HorseList"), QString()},
        {QStringLiteral("ProdPrintSire"), QStringLiteral("Silver Emir")},
        {QStringLiteral("ProdPrintDam"), QStringLiteral("Lady's Promise")}};
    for (const auto& [name, parent] : reportsOf) {
        if (!parent.isEmpty())
            QCOMPARE(reports::collectProgeny(parent).templateName, name + QStringLiteral(".vsr"));
        reports::ReportControl control;
        control.setDataFile(folder.databasePath());
        control.setTemplateFile(QStringLiteral(PROGRAM_FOLDER "/") + name + QStringLiteral(".vsr"));
        control.Render();
        QVERIFY(control.PageCount() >= 1);
        for (int page = 0; page < control.PageCount(); ++page)
            QVERIFY(reports::pageImage(control.document(), page, 110)
                        .save(out + QStringLiteral("/%1-page%2.png").arg(name).arg(page + 1)));
    }

    ScriptedServices scripted;
    for (const QString& file : {QStringLiteral("HorseList.vsr"), QStringLiteral("ProdPrintSire.vsr")})
        QFile::copy(QStringLiteral(PROGRAM_FOLDER "/") + file, folder.file(file));
    gReportTemplate = QStringLiteral("HorseList.vsr");
    Form1aa preview;
    preview.Form_Load();
    QVERIFY(!preview.loadFailed());
    preview.resize(1280, 900);
    preview.show();
    for (int i : {0, 2}) {
        preview.cmdZoom[size_t(i)]->click();
        QCoreApplication::processEvents();
        QVERIFY(preview.grab().save(
            out + QStringLiteral("/preview-zoom%1.png").arg(preview.cmdZoom[size_t(i)]->text())));
    }
}

QTEST_MAIN(ReportOutputTest)
#include "tst_reportoutput.moc"
