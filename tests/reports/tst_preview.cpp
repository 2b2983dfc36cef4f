// The report preview: paging, zoom, Print where no printer is installed, the buttons while rendering,
// the pedigree branch of its load, and its unload.

#include "ModalAnswerer.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "platform/Pointer.h"
#include "reports/Form1aa.h"
#include "reports/PreviewRules.h"
#include "reports/PrintNumbers.h"
#include "reports/PrintOptionsDialog.h"
#include "reports/ReportControl.h"
#include "reports/ReportData.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <linux/capability.h>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A register of `count` horses for the test template Paging.vsr, which puts four on the first page and
// four on each later one.
void makeRegister(const ProgramFolder& folder, int count) {
    folder.makeDatabase({QStringLiteral("options.sql")});
    QString sql;
    for (int i = 1; i <= count; ++i)
        sql += QStringLiteral(
                   "INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex) VALUES ('Horse %1', 'Unknown', "
                   "'Unknown', 'R%1', 'Sire');")
                   .arg(i, 2, 10, QLatin1Char('0'));
    // All the rows go in with one SQL text run once against the new register.
    runSql(folder.databasePath(), sql);
    // The fixture is copied in under the name the tests then put in gReportTemplate before loading
    // the preview.
    QFile::copy(fixture(QStringLiteral("reports/paging.vsr")), folder.file(QStringLiteral("Paging.vsr")));
}

// While it lives, this thread cannot write where the folders' modes forbid it, also when it runs as
// root: the capabilities that override file modes are dropped from its effective set.
class WithoutFileAccessOverride {
public:
    // Only the effective set is lowered; the permitted set is kept, so the destructor may raise
    // the two capabilities again.
    WithoutFileAccessOverride() {
        // Version 3 reads the capability sets as two 32-bit words; the zeroed pid in the header
        // means the calling thread.
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        // Both capabilities are numbered below 32, so they sit in the first word; the second word
        // is copied unchanged.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, lowered);
    }
    // Restores the sets read at construction, giving back the file access override to the rest of
    // the test.
    ~WithoutFileAccessOverride() { syscall(SYS_capset, &header_, saved_); }
    WithoutFileAccessOverride(const WithoutFileAccessOverride&) = delete;
    WithoutFileAccessOverride& operator=(const WithoutFileAccessOverride&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

// A file system of 64 KB mounted on `path` and filled up, for as long as it lives; mounted() is false
// where the test may not mount one.
class FullDisk {
public:
    // Mounting needs administrative rights; where the mount call fails, nothing else is done and
    // mounted_ stays false.
    explicit FullDisk(const QString& path) : path_(QFile::encodeName(path)) {
        mounted_ = ::mount("tmpfs", path_.constData(), "tmpfs", 0, "size=64k,mode=0700") == 0;
        if (!mounted_)
            return;
        QFile filler(path + QStringLiteral("/filler"));
        // Unbuffered, so each write reaches the file system at once and a short write shows the
        // moment the 64 KB are used up.
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(4096, 'x');
        // Blocks of 4096 bytes are written until one comes back short or failed, which leaves no
        // room for a further file's data.
        while (filler.write(block) == block.size()) {
        }
    }
    ~FullDisk() {
        // A detached unmount goes through even if something under the path is still open.
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool mounted() const { return mounted_; }

private:
    QByteArray path_;
    bool mounted_ = false;
};

// The page and both buttons are compared as one value, so a failing QCOMPARE prints all three at
// once.
struct ButtonStates {
    int page;
    bool previous;
    bool next;
    bool operator==(const ButtonStates&) const = default;
};

ButtonStates states(const Form1aa& f) {
    return {f.vsReport1->PageNumber(), f.cmdPrevious->isEnabled(), f.cmdNext->isEnabled()};
}

} // namespace

namespace QTest {
// QCOMPARE prints this on a mismatch; {2, true, false} reads 'page 2 previous'. The text is
// allocated with qstrdup for QTest to free.
template <> char* toString(const ButtonStates& s) {
    return qstrdup(QByteArray("page ") + QByteArray::number(s.page) + (s.previous ? " previous" : "") +
                   (s.next ? " next" : ""));
}
} // namespace QTest

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pagingOnePage();
    void pagingTwoPages();
    void pagingThreePages();
    void zoom();
    void printWritesAPdf();
    void buttonsOutOfReachWhileRendering();
    void copies_data();
    void copies();
    void copiesSavedAsPrinted_data();
    void copiesSavedAsPrinted();
    void printFallsBackToHome();
    void printNotWritten_data();
    void printNotWritten();
    void rowsKeptWhereTheyFit_data();
    void rowsKeptWhereTheyFit();
    void pedigreeTemplates_data();
    void pedigreeTemplates();
    void pedigreeLoad();
    void unload();

private:
    // One temporary home serves the whole test object; the tests that move HOME elsewhere set it
    // back to this one.
    QTemporaryDir home_;
};

// Runs before each test function: HOME is reset here, and the report control is kept in its
// PDF-only mode, which the Print tests rely on.
void PreviewTest::init() {
    qputenv("HOME", home_.path().toUtf8());
    reports::ReportControl::setPdfOnlyForTesting(true);
}

void PreviewTest::pagingOnePage() {
    ProgramFolder folder;
    // Four horses fill the first page exactly, so there is nothing to page to and both buttons
    // stay disabled.
    makeRegister(folder, 4);
    ScriptedServices scripted;
    gReportTemplate = QStringLiteral("Paging.vsr");
    Form1aa f;
    f.Form_Load();
    QCOMPARE(f.vsReport1->PageCount(), 1);
    QCOMPARE(states(f), (ButtonStates{1, false, false}));
    // The preview opens at 50 per cent, the first of the zoom steps.
    QCOMPARE(f.vsReport1->Zoom(), 50);
}

// Two pages are enough for Next.
void PreviewTest::pagingTwoPages() {
    ProgramFolder folder;
    // Eight horses: four on the first page, four on the second.
    makeRegister(folder, 8);
    ScriptedServices scripted;
    gReportTemplate = QStringLiteral("Paging.vsr");
    Form1aa f;
    f.Form_Load();
    QCOMPARE(f.vsReport1->PageCount(), 2);
    QCOMPARE(states(f), (ButtonStates{1, false, true}));
    f.cmdNext->click();
    QCOMPARE(states(f), (ButtonStates{2, true, false}));
    f.cmdPrevious->click();
    QCOMPARE(states(f), (ButtonStates{1, false, true}));
}

// Next twice reaches page 3 and disables Next; Previous goes back to 2 and enables Next; Previous again
// reaches page 1 and disables Previous.
void PreviewTest::pagingThreePages() {
    ProgramFolder folder;
    // Nine horses: 4 + 4 + 1, so a third page holds the last one.
    makeRegister(folder, 9);
    ScriptedServices scripted;
    gReportTemplate = QStringLiteral("Paging.vsr");
    Form1aa f;
    f.Form_Load();
    QCOMPARE(f.vsReport1->PageCount(), 3);
    QCOMPARE(states(f), (ButtonStates{1, false, true}));
    f.cmdNext->click();
    QCOMPARE(states(f), (ButtonStates{2, true, true}));
    f.cmdNext->click();
    QCOMPARE(states(f), (ButtonStates{3, true, false}));
    // The form's own CurrentPage follows the control's page as the buttons move it.
    QCOMPARE(f.CurrentPage, 3);
    f.cmdPrevious->click();
    QCOMPARE(states(f), (ButtonStates{2, true, true}));
    f.cmdPrevious->click();
    QCOMPARE(states(f), (ButtonStates{1, false, true}));
    QCOMPARE(f.CurrentPage, 1);
}

void PreviewTest::zoom() {
    ProgramFolder folder;
    makeRegister(folder, 4);
    ScriptedServices scripted;
    gReportTemplate = QStringLiteral("Paging.vsr");
    Form1aa f;
    f.Form_Load();
    QVERIFY(f.cmdZoom[0]->isDefault());
    QCOMPARE(f.Text1->text(), QStringLiteral("Zoom"));
    // The scroll area's widget is the laid-out page, whose width follows the zoom.
    const QWidget* page = f.vsReport1->findChild<QScrollArea*>()->widget();
    QList<int> zooms, widths;
    for (QPushButton* button : f.cmdZoom) {
        button->click();
        zooms << f.vsReport1->Zoom();
        widths << page->width();
    }
    // Each button sets one zoom step, in the order the buttons are kept.
    QCOMPARE(zooms, (QList<int>{50, 75, 100, 200}));
    // The page of 6000 twips is 400 pixels wide at 100 per cent, with its grey margin.
    QCOMPARE(widths[2] - widths[0], 200);
    // Going from 100 to 200 per cent adds another full 400 pixels, so the width grows with the
    // zoom while the margin stays the same.
    QCOMPARE(widths[3] - widths[2], 400);
}

// Each Print writes a new PDF in the documents folder, named after the report, and says where.
void PreviewTest::printWritesAPdf() {
    ProgramFolder folder;
    makeRegister(folder, 9);
    // With a Documents folder in the home, the PDF goes there.
    QDir(home_.path()).mkdir(QStringLiteral("Documents"));
    ScriptedServices scripted;
    gReportTemplate = QStringLiteral("Paging.vsr");
    Form1aa f;
    f.Form_Load();
    f.cmdPrint->click();
    f.cmdPrint->click();
    // A completed Print leaves the control's output target at 1.
    QCOMPARE(f.vsReport1->OutputTarget(), 1);
    const QStringList expected{home_.path() + QStringLiteral("/Documents/Paging.pdf"),
                               home_.path() + QStringLiteral("/Documents/Paging (2).pdf")};
    QCOMPARE(scripted.messages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(QFileInfo(expected[i]).size() > 0);
        QCOMPARE(scripted.messages[i].text,
                 QStringLiteral("No printer is installed, so the report was saved as a PDF file:\n") +
                     expected[i]);
        QCOMPARE(scripted.messages[i].style, 64);
        QCOMPARE(scripted.messages[i].title, QStringLiteral("Print Preview"));
    }
    // Printing does not change the pages laid out for the preview.
    QCOMPARE(f.vsReport1->PageCount(), 3);
}

// While a Render runs neither Return nor Print can be pressed, and a Print asked for then does nothing;
// the Print after it prints the pages laid out, without rendering again.
void PreviewTest::buttonsOutOfReachWhileRendering() {
    ProgramFolder folder;
    makeRegister(folder, 9);
    ScriptedServices scripted;
    gReportTemplate = QStringLiteral("Paging.vsr");
    Form1aa f;
    QList<bool> reachable;
    int sections = 0;
    // Each section formatted during Form_Load records whether any of the three buttons could be
    // pressed.
    connect(f.vsReport1, &reports::ReportControl::SectionFormat, [&] {
        reachable << (f.cmdReturn->isEnabled() || f.cmdPrint->isEnabled() || f.cmdZoom[1]->isEnabled());
        if (++sections == 3)
            f.cmdPrint_Click();
    });
    f.Form_Load();
    // The handler must have run at least once, or the check below would pass on an empty list.
    QVERIFY(!reachable.isEmpty());
    QVERIFY(!reachable.contains(true));
    QVERIFY(f.cmdReturn->isEnabled() && f.cmdPrint->isEnabled());
    // Output target 0 shows the Print asked for during the render was not carried out.
    QCOMPARE(f.vsReport1->OutputTarget(), 0);
    // Without a Documents folder a PDF would land in the home folder, and none is there.
    QVERIFY(!QFileInfo::exists(home_.path() + QStringLiteral("/Paging.pdf")));
    const int rendered = sections;
    f.cmdPrint_Click();
    // The section count is unchanged, so the second Print used the pages already laid out.
    QCOMPARE(sections, rendered);
    QCOMPARE(scripted.messages.size(), 1); // one PDF only
}

void PreviewTest::copies_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("copies");
    QTest::newRow("1") << QStringLiteral("1") << 1;
    // Halves round to the even number: 2.5 gives 2 and 3.5 gives 4, while 0.5 rounds to 0 and is
    // raised to the minimum of 1.
    QTest::newRow("2.5 to even") << QStringLiteral("2.5") << 2;
    QTest::newRow("3.5 to even") << QStringLiteral("3.5") << 4;
    QTest::newRow("2.6") << QStringLiteral("2.6") << 3;
    QTest::newRow("leading number") << QStringLiteral(" 3 copies") << 3;
    QTest::newRow("letters") << QStringLiteral("abc") << 1;
    QTest::newRow("zero") << QStringLiteral("0") << 1;
    QTest::newRow("0.5 to even") << QStringLiteral("0.5") << 1;
    QTest::newRow("negative") << QStringLiteral("-4") << 1;
    // Counts above 999 are held at 999, including values too large for 16 bits.
    QTest::newRow("too many") << QStringLiteral("1000") << 999;
    QTest::newRow("past 16 bits") << QStringLiteral("70000") << 999;
}

void PreviewTest::copies() {
    QFETCH(QString, text);
    QFETCH(int, copies);
    QCOMPARE(reports::copiesFromText(text), copies);
}

// Saving and printing read the copies by one rule: the number the text begins with.
void PreviewTest::copiesSavedAsPrinted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("copies");
    // Only the leading '1' is read as the count, the exponent is not, yet the text is saved as
    // typed.
    QTest::newRow("exponent") << QStringLiteral("1e3") << QStringLiteral("1e3") << 1;
    QTest::newRow("number and words") << QStringLiteral("3 copies") << QStringLiteral("3 copies") << 3;
    QTest::newRow("blank before") << QStringLiteral(" 2") << QStringLiteral(" 2") << 2;
    QTest::newRow("decimal") << QStringLiteral("2.5") << QStringLiteral("2.5") << 2;
    // Text that does not begin with a number is saved as '1', so the saved value reads back as one
    // copy.
    QTest::newRow("letters") << QStringLiteral("two") << QStringLiteral("1") << 1;
    QTest::newRow("comma") << QStringLiteral(",5") << QStringLiteral("1") << 1;
    QTest::newRow("infinity") << QStringLiteral("inf") << QStringLiteral("1") << 1;
    QTest::newRow("empty") << QString() << QStringLiteral("1") << 1;
}

void PreviewTest::copiesSavedAsPrinted() {
    QFETCH(QString, text);
    QFETCH(QString, saved);
    QFETCH(int, copies);
    // The saved text is read back by the same rule the print uses, so the count printed matches
    // the count saved.
    QCOMPARE(reports::copiesToSave(text), saved);
    QCOMPARE(reports::copiesFromText(saved), copies);
}

// A documents folder that cannot be written to: the PDF goes to the home folder, as when there is none.
void PreviewTest::printFallsBackToHome() {
    ProgramFolder folder;
    makeRegister(folder, 4);
    QTemporaryDir home;
    // A home of its own, so the symbolic link does not touch the shared home.
    qputenv("HOME", home.path().toUtf8());
    // Documents is a link into /sys, where no regular file can be made, even by root.
    QVERIFY(QFile::link(QStringLiteral("/sys"), home.path() + QStringLiteral("/Documents")));
    ScriptedServices scripted;
    gReportTemplate = QStringLiteral("Paging.vsr");
    Form1aa f;
    f.Form_Load();
    f.cmdPrint->click();
    const QString pdf = home.path() + QStringLiteral("/Paging.pdf");
    QVERIFY(QFileInfo(pdf).size() > 0);
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text,
             QStringLiteral("No printer is installed, so the report was saved as a PDF file:\n") + pdf);
    // HOME is set back before the temporary home is removed at the end of the scope.
    qputenv("HOME", home_.path().toUtf8());
}

// A PDF that cannot be written whole is not reported as saved: the user is told why, in which folder,
// and no part of it is left behind.
void PreviewTest::printNotWritten_data() {
    QTest::addColumn<QString>("home");
    QTest::addColumn<qint64>("sizeLimit");
    QTest::addColumn<QString>("reason");
    // Nothing can be created under /sys/kernel, whatever the user's rights.
    QTest::newRow("no permission") << QStringLiteral("/sys/kernel") << qint64(0)
                                   << QStringLiteral("there is no permission to write in that folder.");
    QTest::newRow("larger than allowed")
        << QString() << qint64(6000) << QStringLiteral("the file would be larger than this system allows.");
}

void PreviewTest::printNotWritten() {
    QFETCH(QString, home);
    QFETCH(qint64, sizeLimit);
    QFETCH(QString, reason);
    ProgramFolder folder;
    makeRegister(folder, 9);
    ScriptedServices scripted;
    gReportTemplate = QStringLiteral("Paging.vsr");
    Form1aa f;
    // The preview is loaded before HOME moves, so only the Print sees the new folder.
    f.Form_Load();
    QTemporaryDir ownHome;
    const QString folderShown = home.isEmpty() ? ownHome.path() : home;
    qputenv("HOME", folderShown.toUtf8());
    rlimit before{};
    // The limit in force is kept so it can be put back after the Print.
    getrlimit(RLIMIT_FSIZE, &before);
    // A limit of zero in the data stands for no limit at all.
    if (sizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the program
        rlimit limit = before;
        limit.rlim_cur = rlim_t(sizeLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    f.cmdPrint->click();
    // The limit, the signal and HOME are restored before any comparison, so a failing check does
    // not leave them changed for later tests.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);
    qputenv("HOME", home_.path().toUtf8());
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].text,
             QStringLiteral("The report cannot be written to %1: %2").arg(folderShown, reason));
    QCOMPARE(scripted.messages[0].style, 48);
    QCOMPARE(scripted.messages[0].title, QStringLiteral("Print Preview"));
    // No partial PDF, hidden or not, is left in the folder it was written to.
    QCOMPARE(QDir(ownHome.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The control keeps no file name for a PDF that failed.
    QCOMPARE(f.vsReport1->lastPdfFile(), QString());
    // Print stays available after the failure, so the user can try again.
    QVERIFY(f.cmdPrint->isEnabled());
}

// The report's rows are kept in the cache folder; where that cannot take a file, in the temporary
// folder; where neither can, or the disk fills up, the user is told why, in which folder.
void PreviewTest::rowsKeptWhereTheyFit_data() {
    QTest::addColumn<QString>("cache");
    QTest::addColumn<bool>("tempWritable");
    QTest::addColumn<QString>("keptIn");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cache folder") << "folder" << true << "cache" << QString();
    QTest::newRow("a file in the way") << "file" << true << "temp" << QString();
    QTest::newRow("cache folder not writable") << "read-only" << true << "temp" << QString();
    QTest::newRow("neither folder writable")
        << "read-only" << false << "temp"
        << QStringLiteral("there is no permission to write in that folder.");
    QTest::newRow("full disk") << "full" << true << "cache" << QStringLiteral("the disk is full.");
}

void PreviewTest::rowsKeptWhereTheyFit() {
    QFETCH(QString, cache);
    QFETCH(bool, tempWritable);
    QFETCH(QString, keptIn);
    QFETCH(QString, reason);
    ProgramFolder folder;
    // Ninety-nine horses lay out as 4 on the first page and ceil(95 / 4) = 24 pages after it, 25
    // in all.
    makeRegister(folder, 99);
    QTemporaryDir places;
    // Cache and temporary folders sit under one temporary folder, so everything is removed
    // together.
    const QString cacheHome = places.filePath(QStringLiteral("cache"));
    const QString temp = places.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temp));
    // qgetenv gives a null array for an unset variable; that is how the end of the test knows to
    // unset rather than restore it.
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME"), oldTemp = qgetenv("TMPDIR");
    qputenv("XDG_CACHE_HOME", cacheHome.toUtf8());
    qputenv("TMPDIR", temp.toUtf8());
    // Read after XDG_CACHE_HOME has moved, so the cache location lies under cacheHome.
    const QString cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    std::optional<FullDisk> full;
    if (cache == QLatin1String("file")) {
        // A regular file where the cache home should be keeps the cache folder from being made
        // beneath it.
        QFile inTheWay(cacheHome);
        QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(cacheFolder));
    }
    if (cache == QLatin1String("read-only"))
        ::chmod(QFile::encodeName(cacheFolder).constData(), 0555);
    if (!tempWritable)
        ::chmod(QFile::encodeName(temp).constData(), 0555);
    if (cache == QLatin1String("full")) {
        // The small file system is mounted over the cache folder itself and filled before the
        // report is opened.
        full.emplace(cacheFolder);
        if (!full->mounted())
            QSKIP("no file system can be mounted here to fill up");
    }

    QString spoolFolder;
    ScriptedServices scripted;
    gReportTemplate = QStringLiteral("Paging.vsr");
    {
        // The capabilities stay dropped only within this block, so the clean-up below may change
        // modes and remove files again.
        const WithoutFileAccessOverride asUser;
        try {
            const reports::Template t = reports::readTemplate(folder.file(QStringLiteral("Paging.vsr")));
            // A row spool built straight from the template shows which folder it chose; a
            // SpoolError is marked 'failed'.
            spoolFolder = reports::RowSpool(t, folder.databasePath()).folder();
        } catch (const reports::SpoolError& e) {
            spoolFolder = QStringLiteral("failed");
        }
        Form1aa f;
        f.Form_Load();
        // The page count is checked only where the rows could be kept.
        if (reason.isEmpty())
            QCOMPARE(f.vsReport1->PageCount(), 25);
    }
    // Unmounted first, so the cache folder underneath can be cleaned up.
    full.reset();
    ::chmod(QFile::encodeName(temp).constData(), 0700);
    if (cache == QLatin1String("read-only"))
        ::chmod(QFile::encodeName(cacheFolder).constData(), 0700);
    for (const auto& [name, value] : {std::pair{"XDG_CACHE_HOME", oldCache}, std::pair{"TMPDIR", oldTemp}}) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // The folder the rows should have gone to, and the one the message names when they could not.
    const QString named = keptIn == QLatin1String("cache") ? cacheFolder : temp;
    if (reason.isEmpty()) {
        QCOMPARE(spoolFolder, named);
        QCOMPARE(scripted.messages.size(), 0);
    } else {
        QCOMPARE(spoolFolder, QStringLiteral("failed"));
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].text,
                 QStringLiteral("The report's rows cannot be kept in %1: %2").arg(named, reason));
        QCOMPARE(scripted.messages[0].style, 48);
    }
    // The rows' file has no name: nothing is left in either folder.
    QCOMPARE(QDir(temp).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Where a file stands in the way the cache folder never exists, so there is nothing to list.
    if (cache != QLatin1String("file"))
        QCOMPARE(QDir(cacheFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void PreviewTest::pedigreeTemplates_data() {
    QTest::addColumn<QString>("generations");
    QTest::addColumn<QString>("portrait");
    QTest::addColumn<QString>("file");
    QTest::newRow("5 landscape") << QStringLiteral("5") << QString() << QStringLiteral("\\FiveGen.vsr");
    QTest::newRow("5 portrait") << QStringLiteral("5") << QStringLiteral("P")
                                << QStringLiteral("\\FiveGenP.vsr");
    QTest::newRow("6") << QStringLiteral("6") << QString() << QStringLiteral("\\SixGen.vsr");
    // Portrait has its own file only for five generations; six portrait gives the same SixGen.vsr
    // as six landscape.
    QTest::newRow("6 portrait") << QStringLiteral("6") << QStringLiteral("P")
                                << QStringLiteral("\\SixGen.vsr");
    QTest::newRow("7") << QStringLiteral("7") << QString() << QStringLiteral("\\SevenGen.vsr");
}

void PreviewTest::pedigreeTemplates() {
    QFETCH(QString, generations);
    QFETCH(QString, portrait);
    QFETCH(QString, file);
    QCOMPARE(reports::pedigreeTemplate(generations, portrait), file);
}

// A pedigree report takes the print settings; a template that cannot be read leaves neither the wait
// window on screen nor the main window disabled.
void PreviewTest::pedigreeLoad() {
    ProgramFolder folder;
    makeRegister(folder, 4);
    ScriptedServices scripted;
    gLayout = QStringLiteral("L");
    QWidget main;
    main.setObjectName(QStringLiteral("form1"));
    // The main window is disabled and the wait window shown, as the load finds them; both must be
    // undone even when the load fails.
    main.setEnabled(false);
    auto* wait = new QWidget;
    wait->setObjectName(QStringLiteral("frmWait"));
    wait->show();
    // The guard becomes null if the load deletes the wait window, so the check below accepts a
    // window deleted or hidden.
    QPointer<QWidget> waitGuard(wait);
    gPrintQuality = QStringLiteral("Y");
    gPrintColor = QString();
    // Five generations in portrait ask for FiveGenP.vsr, which the folder lacks, so this load
    // fails; 2.5 copies round to 2.
    gPrintCopies = QStringLiteral("2.5");
    gPrintGenerations = QStringLiteral("5");
    gPrintPortrait = QStringLiteral("P");
    // The hourglass is set first, so its absence afterwards shows the failed load cleared it.
    pointer::hourglass();
    {
        Form1aa f;
        // A load that cannot read its template leaves the dialog rejected, after one message
        // naming the file.
        QCOMPARE(f.exec(), int(QDialog::Rejected));
        QCOMPARE(QFileInfo(f.vsReport1->TemplateFile()).fileName(), QStringLiteral("FiveGenP.vsr"));
        // Quality 'Y' gives mode 0 and an empty colour gives mode 1; below, an empty quality gives
        // 1 and colour 'Y' gives 2.
        QCOMPARE(f.vsReport1->QualityMode(), 0);
        QCOMPARE(f.vsReport1->ColorMode(), 1);
        QCOMPARE(f.vsReport1->Copies(), 2);
        QCOMPARE(scripted.messages.size(), 1);
        QVERIFY(scripted.messages[0].text.contains(QStringLiteral("FiveGenP.vsr")));
        QVERIFY(main.isEnabled());
        QVERIFY(!waitGuard || !waitGuard->isVisible());
        QVERIFY(!pointer::isHourglass());
    }

    // With a template in place the report renders, and Return leaves the report choice as it was and
    // opens the print options again.
    QFile::copy(folder.file(QStringLiteral("Paging.vsr")), folder.file(QStringLiteral("SixGen.vsr")));
    // Six generations select SixGen.vsr, now a copy of the paging template with four horses, hence
    // a single page.
    gPrintGenerations = QStringLiteral("6");
    gPrintQuality = QString();
    gPrintColor = QStringLiteral("Y");
    Form1aa f;
    f.Form_Load();
    QVERIFY(!f.loadFailed());
    QCOMPARE(f.vsReport1->QualityMode(), 1);
    QCOMPARE(f.vsReport1->ColorMode(), 2);
    QCOMPARE(f.vsReport1->PageCount(), 1);
    QStringList opened;
    // The print options dialog that Return opens is answered by its Print button, which closes it.
    ModalAnswerer closeOptions([&opened](QWidget* modal) {
        opened << modal->objectName();
        if (auto* options = qobject_cast<PrintOptionsDialog*>(modal))
            options->cmdPrint->click();
    });
    f.cmdReturn_Click();
    QCOMPARE(opened, QStringList{QStringLiteral("frmPrint")});
    QCOMPARE(gReportTemplate, QString());
    QVERIFY(f.isHidden());
}

// Every unload enables the main window; with no picture copied there is nothing to delete and no message.
void PreviewTest::unload() {
    ProgramFolder folder;
    makeRegister(folder, 4);
    ScriptedServices scripted;
    gLayout = QString();
    QWidget main;
    main.setObjectName(QStringLiteral("form2"));
    {
        // Disabled first, so the check below shows Return enables the main window again.
        main.setEnabled(false);
        gReportTemplate = QStringLiteral("Paging.vsr");
        Form1aa f;
        f.Form_Load();
        f.show();
        f.cmdReturn->click();
        QVERIFY(f.isHidden());
        QVERIFY(main.isEnabled());
        QCOMPARE(f.horsePicFile(), QString());
        QCOMPARE(gReportTemplate, QString());
    }
    // Checked after the scope, so the form's destruction must not show a message either.
    QVERIFY(scripted.messages.isEmpty());

    // Escape does not close it: Return is the only way out.
    gReportTemplate = QStringLiteral("Paging.vsr");
    Form1aa f;
    f.Form_Load();
    f.show();
    // A dialog normally closes on Escape; the preview stays open.
    QTest::keyClick(&f, Qt::Key_Escape);
    QVERIFY(f.isVisible());
}

// QTEST_MAIN makes the application and runs the slots in the order declared, with init before
// each.
QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
