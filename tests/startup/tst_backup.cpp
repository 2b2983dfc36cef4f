/*
 * Tests the backup window. Command1_Click asks for a destination through the services' save
 * dialog, confirms with a message box, and copies the register through the window's replaceable
 * writer. It then reports success or an error, after which the backup window either goes and one
 * main window shows again, or, after a cancel or a full disk, stays for another try. Most tests
 * script file names and answers with ScriptedServices and read back its recorded messages. Others
 * install RealServices and drive Qt's own dialogs through a ModalAnswerer. The helpers fake
 * failing writes, mount small tmpfs file systems, run a concurrent SQLite writer and count open
 * descriptors, so each test can check the earlier backup, the destination's entries and the
 * register afterwards.
 */
#include "ModalAnswerer.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "database/NameKey.h"
#include "platform/Animation.h"
#include "platform/RealServices.h"
#include "platform/Windows.h"
#include "shared/Globals.h"
#include "startup/BackupWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The title of the first message in every run that gets as far as the confirmation.
const QString kConfirmTitle = QStringLiteral("Backup Confirmation");

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing QVERIFY or QCOMPARE here returns only from this helper; the failure is still recorded,
// but the calling test goes on.
void writeBytes(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), data.size());
}

// Every name in a folder, hidden ones too, so that a left-over partial copy shows.
QStringList entries(const QString& folder) {
    // Directories are listed too, so a left-over folder would also show. The names come sorted,
    // which the two-entry comparison in killedBackupsCopyIsRemovedByTheNext depends on.
    return QDir(folder).entryList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Null when no window of that name is loaded or it is not a BackupWindow.
BackupWindow* backupWindow() {
    return qobject_cast<BackupWindow*>(windows::find(QStringLiteral("frmBackup")));
}

// Counts only MainWindow instances that are visible and have an object name.
int visibleMainWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<MainWindow*>(w) && w->isVisible() && !w->objectName().isEmpty())
            ++n;
    }
    return n;
}

// The open descriptors of this process on a file.
int openHandlesOn(const QString& path) {
    // The canonical path makes a path reached through a link match the targets read from /proc.
    const QString wanted = QFileInfo(path).canonicalFilePath();
    int n = 0;
    // Each entry under /proc/self/fd is a symbolic link to the file that descriptor has open; this
    // works only on Linux.
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        if (fd.symLinkTarget() == wanted)
            ++n;
    }
    return n;
}

// A small file system of its own, for a full or read-only destination; unmounted on every way out.
class TmpfsMount {
public:
    // mount needs privileges, so mounted_ records whether it worked, and the tests that use this
    // class call QSKIP when it did not.
    TmpfsMount(const QString& dir, const char* options, unsigned long flags = 0)
        : dir_(QFile::encodeName(dir)) {
        mounted_ = ::mount("tmpfs", dir_.constData(), "tmpfs", flags, options) == 0;
    }
    // MNT_DETACH unmounts lazily, so the mount is removed even if a file on it is still open.
    ~TmpfsMount() {
        if (mounted_)
            ::umount2(dir_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    QByteArray dir_;
    bool mounted_ = false;
};

// A writer that lets `limit` bytes through and then reports a full disk.
filecopy::Writer failingAfter(qint64 limit) {
    // The lambda is mutable so that limit counts down across calls of the same writer. With a
    // limit of 8192, a 4096-byte call writes all of it and leaves 4096. A following 8192-byte call
    // then writes only 4096, a short write, and every call after that fails with ENOSPC.
    return [limit](int fd, const char* data, size_t size) mutable -> ssize_t {
        if (limit <= 0) {
            errno = ENOSPC;
            return -1;
        }
        const size_t part = std::min<size_t>(size, size_t(limit));
        limit -= qint64(part);
        return ::write(fd, data, part);
    };
}

// Another copy of the program writing to the register in a loop, on a connection of its own: each
// round adds 200 horses with long accomplishments in one transaction, touching pages all over the file.
class BusyWriter {
public:
    // Rows per committed transaction; the copy test checks that the copied count is a multiple of
    // this, written there as 200.
    static constexpr int kBatch = 200;

    // The thread starts in the constructor and runs run() until the destructor sets stop_.
    explicit BusyWriter(const QString& path) : thread_([this, path] { run(path); }) {}
    // stop_ is checked only between rounds, so the destructor waits for the current transaction to
    // commit or fail before joining.
    ~BusyWriter() {
        stop_ = true;
        thread_.join();
    }
    int batches() const { return batches_; }
    // Waits until the writer has committed `count` rounds; false when the time ran out first.
    bool waitForBatches(int count, int ms) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (batches_ < count) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // error_ is written on the writer thread, so it is read under the same mutex.
    QString error() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return error_;
    }

private:
    // Opens its own read-write connection, registers NameKey and waits up to 60 seconds for a lock
    // instead of failing. Each round then opens a write transaction with BEGIN IMMEDIATE, inserts
    // kBatch rows and commits. The first call that does not return its wanted code stores SQLite's
    // message in error_ and ends the loop.
    void run(const QString& path) {
        sqlite3* db = nullptr;
        sqlite3_stmt* insert = nullptr;
        // wanted defaults to SQLITE_OK; sqlite3_step is checked against SQLITE_DONE instead.
        auto ok = [&](int rc, int wanted = SQLITE_OK) {
            if (rc == wanted)
                return true;
            const std::lock_guard<std::mutex> lock(mutex_);
            error_ = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        };
        if (ok(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)) &&
            ok(db::registerNameKey(db)) && ok(sqlite3_busy_timeout(db, 60000)) &&
            ok(sqlite3_prepare_v2(db,
                                  "INSERT INTO Pedigree (prodogy, sire, dam, awards) VALUES (?, 'Unknown', "
                                  "'Unknown', ?)",
                                  -1, &insert, nullptr))) {
            // The round number makes each name unique; for example round 3, row 17 is named
            // "Writer 3-17".
            for (int batch = 0; !stop_; ++batch) {
                if (!ok(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)))
                    break;
                bool written = true;
                for (int i = 0; i < kBatch && written; ++i) {
                    const QByteArray name = QStringLiteral("Writer %1-%2").arg(batch).arg(i).toUtf8();
                    // 400 copies of one letter that moves with the round and the row; for example
                    // round 1, row 2 gives (1 + 2) % 26 = 3, the letter 'd'.
                    const QByteArray awards(400, char('a' + (batch + i) % 26));
                    // SQLITE_TRANSIENT makes SQLite take its own copy, since name and awards go
                    // out of scope at the end of each row.
                    sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_text(insert, 2, awards.constData(), int(awards.size()), SQLITE_TRANSIENT);
                    written = ok(sqlite3_step(insert), SQLITE_DONE);
                    sqlite3_reset(insert);
                }
                if (!written || !ok(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)))
                    break;
                // Counted only after COMMIT returned SQLITE_OK, so batches() never includes a
                // round that is not yet in the file.
                ++batches_;
            }
        }
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }

    // Both are atomic because the test thread reads them while the writer thread changes them.
    std::atomic<bool> stop_{false};
    std::atomic<int> batches_{0};
    mutable std::mutex mutex_;
    QString error_;
    std::thread thread_; // last: it starts once the members above stand
};

// What the real save dialog proposes when it opens: its title, file name and folder; it is then
// cancelled.
struct Proposed {
    QString title, name, folder;
};

// The answerer handles every modal that opens while open() runs. For a QFileDialog it reads the
// title, the text of the line edit named fileNameEdit and the current directory. It closes every
// modal, so open() returns as if cancelled. If no file dialog appears, all three fields stay
// empty.
Proposed openRealSaveDialog(const std::function<void()>& open) {
    Proposed proposed;
    const ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            const auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            proposed = {dialog->windowTitle(), edit ? edit->text() : QString(),
                        dialog->directory().absolutePath()};
        }
        modal->close();
    });
    open();
    return proposed;
}

// A program folder with the shipped database and the copy clip, and a run past its first activation.
void prepare(const ProgramFolder& folder) {
    // The copy is checked because the backup window plays filecopy.avi during the copy, and one
    // test expects an error when it is missing.
    folder.useShippedDatabase();
    QVERIFY(QFile::copy(QStringLiteral(PROGRAM_FOLDER "/filecopy.avi"), folder.file("filecopy.avi")));
    gActivated = QStringLiteral("Yes");
}

} // namespace

class BackupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void realSaveDialogProposesTheNameInTheFolder_data();
    void realSaveDialogProposesTheNameInTheFolder();
    void backupsSaveDialogProposesTheDatabaseAtTheRoot();
    void realDialogAsksNoQuestionOfItsOwn_data();
    void realDialogAsksNoQuestionOfItsOwn();
    void copiesUnderItsOwnNameIntoTheChosenFolder_data();
    void copiesUnderItsOwnNameIntoTheChosenFolder();
    void cancelledDialogOrConfirmationKeepsTheWindow_data();
    void cancelledDialogOrConfirmationKeepsTheWindow();
    void fullDiskKeepsTheEarlierBackupAndTheWindow();
    void fullDiskOnARealSmallFileSystem();
    void driveNotReadyOffersARetry_data();
    void driveNotReadyOffersARetry();
    void otherErrorsReportNumberAndDescription_data();
    void otherErrorsReportNumberAndDescription();
    void backupOntoTheRegisterItselfTouchesNothing_data();
    void backupOntoTheRegisterItselfTouchesNothing();
    void noConnectionHoldsTheDatabaseDuringTheCopy();
    void copyWhileAnotherCopyWritesIsOneMoment();
    void damagedRegisterIsNoBackup();
    void killedBackupsCopyIsRemovedByTheNext_data();
    void killedBackupsCopyIsRemovedByTheNext();
};

// Runs once before all the tests.
void BackupTest::initTestCase() {
    QApplication::setApplicationName(QStringLiteral("Bloodlinery"));
    QApplication::setApplicationVersion(QStringLiteral(BLOODLINERY_VERSION));
    installMainWindowShower(); // as the program does at start
}

// Also called directly between the rounds of copyWhileAnotherCopyWritesIsOneMoment, so each round
// starts without a backup window.
void BackupTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        windows::unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BackupTest::realSaveDialogProposesTheNameInTheFolder_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("shown");
    // Static, so the folder still exists when the test function runs each row, after this data
    // function has returned.
    static const QTemporaryDir dir;
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("folder") << "/tmp"
                            << "/tmp";
    // A trailing slash is dropped from the folder shown, and an empty folder shows the current
    // directory.
    QTest::newRow("folder with a slash") << "/tmp/"
                                         << "/tmp";
    QTest::newRow("folder of blanks with a slash") << dir.path() + "/Back Ups/" << dir.path() + "/Back Ups";
    QTest::newRow("no folder") << "" << QDir::currentPath();
    // Created after the rows are added; the path is already fixed by the static temporary folder.
    QDir().mkpath(dir.path() + "/Back Ups");
}

// The real dialog, shown by the toolkit's own widgets as on a desktop without a native one.
void BackupTest::realSaveDialogProposesTheNameInTheFolder() {
    QFETCH(QString, folder);
    QFETCH(QString, shown);
    // Forces Qt's widget-based dialog, which has the fileNameEdit line edit that
    // openRealSaveDialog reads.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    RealServices real;
    // Starts non-empty, so !chosen at the end proves saveFileName returned nullopt when the dialog
    // was cancelled.
    std::optional<QString> chosen = QStringLiteral("not asked");
    const Proposed proposed = openRealSaveDialog([&] {
        chosen = real.saveFileName({QStringLiteral("Select Backup Destination"), QString(),
                                    QStringLiteral("Bloodlinery.mdb"), folder});
    });
    QCOMPARE(proposed.title, QStringLiteral("Select Backup Destination"));
    QCOMPARE(proposed.name, QStringLiteral("Bloodlinery.mdb"));
    QCOMPARE(proposed.folder, shown);
    QVERIFY(!chosen);
}

void BackupTest::backupsSaveDialogProposesTheDatabaseAtTheRoot() {
    ProgramFolder folder;
    prepare(folder);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    RealServices real;
    setServices(&real);
    // The guard is declared after real, so it is destroyed first and removes the pointer before
    // real goes away.
    const auto uninstall = qScopeGuard([] { setServices(nullptr); });
    BackupWindow* backup = showBackupWindow();
    const Proposed proposed = openRealSaveDialog([&] { backup->Command1_Click(); });
    QCOMPARE(proposed.title, QStringLiteral("Select Backup Destination"));
    QCOMPARE(proposed.name, QStringLiteral("Bloodlinery.mdb"));
    QCOMPARE(proposed.folder, QStringLiteral("/"));
    // Cancelled: the window stays for another try.
    QCOMPARE(backupWindow(), backup);
    QCOMPARE(visibleMainWindows(), 0);
}

void BackupTest::realDialogAsksNoQuestionOfItsOwn_data() {
    QTest::addColumn<QString>("where");
    // The boxes after the confirmation; "{description}" is an error's description, which names the folder.
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("over an earlier backup") << "earlier backup" << QStringList{"Backup Successful!"};
    // For the register's own folder, the expected boxes are the number 5001 and then a description
    // that must contain the folder.
    QTest::newRow("the register's own folder") << "program folder" << QStringList{"5001", "{description}"};
    QTest::newRow("a folder typed that does not exist")
        << "missing folder" << QStringList{"76", "{description}"};
}

// The backup through the real dialogs and message boxes, with the path typed into the save dialog: the
// program's confirmation is the first question, whether a file of that name is there or not.
void BackupTest::realDialogAsksNoQuestionOfItsOwn() {
    QFETCH(QString, where);
    QFETCH(QStringList, boxes);
    ProgramFolder folder;
    prepare(folder);
    QTemporaryDir dest;
    QString destFolder = dest.path();
    if (where == QLatin1String("program folder"))
        destFolder = folder.path();
    else if (where == QLatin1String("missing folder"))
        destFolder = dest.path() + QStringLiteral("/not made");
    else
        writeBytes(dest.path() + QStringLiteral("/Bloodlinery.mdb"), "an earlier backup");
    const QString typed = destFolder + QStringLiteral("/Bloodlinery.mdb");
    // Kept to prove the register is unchanged and, over an earlier backup, that the target becomes
    // an exact copy of it.
    const QByteArray registerBefore = bytes(folder.databasePath());

    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    RealServices real;
    setServices(&real);
    const auto uninstall = qScopeGuard([] { setServices(nullptr); });
    QStringList shown;
    int dialogs = 0;
    // For the file dialog, the answerer types the full path and accepts. For message boxes, the
    // first one, the confirmation, gets Yes or else OK. Each later box gets Cancel where it has
    // one, and OK otherwise.
    const ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++dialogs;
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(typed);
            // As its Save button does, once this answer has returned.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown << box->text();
            // OK to the confirmation; after it Cancel where there is one, so that no question comes round
            // again.
            QAbstractButton* button = box->button(QMessageBox::Yes);
            // More than one text shown means this box is not the confirmation.
            if (!button && shown.size() > 1)
                button = box->button(QMessageBox::Cancel);
            (button ? button : box->button(QMessageBox::Ok))->click();
        } else {
            modal->close();
        }
    });
    BackupWindow* backup = showBackupWindow();
    backup->Command1_Click();

    QCOMPARE(dialogs, 1);
    QVERIFY(!shown.isEmpty());
    // For example, a destFolder of /tmp/x gives "Ready To Backup Your Data Files To /tmp/x/?".
    QCOMPARE(shown.first(), QStringLiteral("Ready To Backup Your Data Files To ") + destFolder + "/?");
    // One more than the expected boxes, for the confirmation.
    QCOMPARE(shown.size(), boxes.size() + 1);
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes[i] == QLatin1String("{description}"))
            QVERIFY2(shown[i + 1].contains(destFolder), qPrintable(shown[i + 1]));
        else
            QCOMPARE(shown[i + 1], boxes[i]);
    }
    if (where == QLatin1String("earlier backup"))
        QCOMPARE(bytes(typed), registerBefore);
    QCOMPARE(bytes(folder.databasePath()), registerBefore);
    // A destination folder that does not exist is never created.
    QVERIFY(!QFileInfo::exists(dest.path() + QStringLiteral("/not made")));
    // In all three rows, including the two errors, the backup window goes and one main window
    // comes back.
    QVERIFY(!backupWindow());
    QCOMPARE(visibleMainWindows(), 1);
}

void BackupTest::copiesUnderItsOwnNameIntoTheChosenFolder_data() {
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<bool>("earlierBackup");
    QTest::newRow("proposed name") << ""
                                   << "Bloodlinery.mdb" << false;
    QTest::newRow("another name typed") << ""
                                        << "My copy.bak" << false;
    QTest::newRow("folder with blanks") << "Back ups"
                                        << "Bloodlinery.mdb" << false;
    QTest::newRow("folder with accents") << QString::fromUtf8("Étoile Filante") << "Bloodlinery.mdb" << false;
    QTest::newRow("over an earlier backup") << ""
                                            << "Bloodlinery.mdb" << true;
}

// Whatever name is typed, the copy lands as Bloodlinery.mdb in the chosen folder. The "My
// copy.bak" row therefore still expects only that one entry.
void BackupTest::copiesUnderItsOwnNameIntoTheChosenFolder() {
    QFETCH(QString, subfolder);
    QFETCH(QString, chosenName);
    QFETCH(bool, earlierBackup);
    ProgramFolder folder;
    prepare(folder);
    QTemporaryDir dest;
    const QString destFolder = subfolder.isEmpty() ? dest.path() : dest.path() + QLatin1Char('/') + subfolder;
    QVERIFY(QDir().mkpath(destFolder));
    const QString target = destFolder + QStringLiteral("/Bloodlinery.mdb");
    if (earlierBackup)
        writeBytes(target, "an earlier backup");

    ScriptedServices scripted;
    // The one file name the scripted save dialog returns.
    scripted.fileNames << destFolder + QLatin1Char('/') + chosenName;
    BackupWindow* backup = showBackupWindow();
    bool playedDuringCopy = false;
    // Replaces the writer only to see whether Animation1 is playing while data is written.
    backup->writer = [&](int fd, const char* data, size_t size) {
        playedDuringCopy = backup->Animation1->isPlaying();
        return ::write(fd, data, size);
    };
    backup->Command1_Click();

    QCOMPARE(scripted.fileRequests.size(), 1);
    QCOMPARE(scripted.fileRequests.first().title, QStringLiteral("Select Backup Destination"));
    QCOMPARE(scripted.fileRequests.first().defaultName, QStringLiteral("Bloodlinery.mdb"));
    QCOMPARE(scripted.messages.size(), 2); // no further question before overwriting
    QCOMPARE(scripted.messages[0].text,
             QStringLiteral("Ready To Backup Your Data Files To ") + destFolder + "/?");
    // The confirmation is shown with style 33 and the success message with style 0.
    QCOMPARE(scripted.messages[0].style, 33);
    QCOMPARE(scripted.messages[0].title, kConfirmTitle);
    QCOMPARE(scripted.messages[1].text, QStringLiteral("Backup Successful!"));
    QCOMPARE(scripted.messages[1].style, 0);
    QCOMPARE(scripted.messages[1].title, QStringLiteral("Bloodlinery Backup"));

    QCOMPARE(bytes(target), bytes(folder.databasePath()));
    // Only the target is left in the folder, with no temporary copy beside it.
    QCOMPARE(entries(destFolder), QStringList{"Bloodlinery.mdb"});
    QVERIFY(playedDuringCopy);
    QVERIFY(!backupWindow());
    QCOMPARE(visibleMainWindows(), 1);
}

void BackupTest::cancelledDialogOrConfirmationKeepsTheWindow_data() {
    QTest::addColumn<bool>("chooseFolder");
    QTest::addColumn<int>("messages");
    QTest::newRow("save dialog cancelled") << false << 0;
    QTest::newRow("confirmation cancelled") << true << 1;
}

void BackupTest::cancelledDialogOrConfirmationKeepsTheWindow() {
    QFETCH(bool, chooseFolder);
    QFETCH(int, messages);
    ProgramFolder folder;
    prepare(folder);
    QTemporaryDir dest;
    ScriptedServices scripted;
    if (chooseFolder)
        scripted.fileNames << dest.path() + QStringLiteral("/Bloodlinery.mdb");
    // An answer of 2 is given to the confirmation. When the save dialog returns no name, no
    // message is shown and the answer goes unused.
    scripted.answers << 2;
    BackupWindow* backup = showBackupWindow();
    backup->Command1_Click();

    QCOMPARE(scripted.messages.size(), messages);
    QCOMPARE(backupWindow(), backup);
    QVERIFY(backup->isVisible());
    QCOMPARE(visibleMainWindows(), 0);
    // The clip was never opened and the cursor is the arrow again, so the copy was not started.
    QVERIFY(!backup->Animation1->isOpen());
    QCOMPARE(backup->cursor().shape(), Qt::ArrowCursor);
    // Nothing was created in the destination.
    QVERIFY(entries(dest.path()).isEmpty());

    // The Cancel button is the other way out.
    backup->cmdCancel_Click();
    QVERIFY(!backupWindow());
    QCOMPARE(visibleMainWindows(), 1);
    QCOMPARE(scripted.messages.size(), messages);
}

// The earlier backup is 30000 bytes of 'E'. The writer lets 8192 bytes through and then reports a
// full disk.
void BackupTest::fullDiskKeepsTheEarlierBackupAndTheWindow() {
    ProgramFolder folder;
    prepare(folder);
    QTemporaryDir dest, other;
    const QString target = dest.path() + QStringLiteral("/Bloodlinery.mdb");
    const QByteArray earlier(30000, 'E');
    writeBytes(target, earlier);

    ScriptedServices scripted;
    scripted.fileNames << target;
    BackupWindow* backup = showBackupWindow();
    backup->writer = failingAfter(8192);
    backup->Command1_Click();

    // The confirmation, then the error.
    QCOMPARE(scripted.messages.size(), 2);
    QCOMPARE(scripted.messages[1].text, QStringLiteral("Not enough disk space to backup data"));
    QCOMPARE(scripted.messages[1].style, 0);
    QCOMPARE(scripted.messages[1].title, QStringLiteral("Backup Error"));
    QCOMPARE(bytes(target), earlier);
    // The partly written copy is gone, and the earlier backup is untouched under its name.
    QCOMPARE(entries(dest.path()), QStringList{"Bloodlinery.mdb"});
    QCOMPARE(backupWindow(), backup);
    QCOMPARE(visibleMainWindows(), 0);
    QVERIFY(!backup->Animation1->isPlaying());
    QCOMPARE(backup->cursor().shape(), Qt::ArrowCursor);

    // Another try, into another folder.
    backup->writer = filecopy::systemWrite;
    // The scripted dialog's second answer, used by the second click.
    scripted.fileNames << other.path() + QStringLiteral("/Bloodlinery.mdb");
    backup->Command1_Click();
    QCOMPARE(scripted.messages.last().text, QStringLiteral("Backup Successful!"));
    QCOMPARE(bytes(other.path() + QStringLiteral("/Bloodlinery.mdb")), bytes(folder.databasePath()));
    // The failed first try left the earlier backup as it was, even after the second backup
    // succeeded elsewhere.
    QCOMPARE(bytes(target), earlier);
    QVERIFY(!backupWindow());
    QCOMPARE(visibleMainWindows(), 1);
}

void BackupTest::fullDiskOnARealSmallFileSystem() {
    ProgramFolder folder;
    prepare(folder);
    QTemporaryDir dest;
    const QByteArray database = bytes(folder.databasePath());
    // Room for the earlier backup, not for a second copy beside it.
    const QByteArray size = "size=" + QByteArray::number(((database.size() * 3 / 2) / 4096 + 1) * 4) + "k";
    TmpfsMount disk(dest.path(), size.constData());
    if (!disk.mounted())
        QSKIP("mounting a small file system is not permitted here");
    const QString target = dest.path() + QStringLiteral("/Bloodlinery.mdb");
    // The earlier backup is as large as the register, so the earlier backup and a complete new
    // copy cannot both fit.
    const QByteArray earlier(database.size(), 'E');
    writeBytes(target, earlier);

    ScriptedServices scripted;
    scripted.fileNames << target;
    BackupWindow* backup = showBackupWindow();
    backup->Command1_Click();

    QCOMPARE(scripted.messages.last().text, QStringLiteral("Not enough disk space to backup data"));
    QCOMPARE(bytes(target), earlier);
    QCOMPARE(entries(dest.path()), QStringList{"Bloodlinery.mdb"});
    QCOMPARE(backupWindow(), backup);
    QCOMPARE(visibleMainWindows(), 0);
}

void BackupTest::driveNotReadyOffersARetry_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("OK once the disk is in") << 1;
    QTest::newRow("Cancel") << 2;
}

// The answers are 1 to the confirmation, then the row's answer to the "insert disk" box. onMessage
// marks the disk as inserted only when that box appears and the answer is OK, so the writer's
// first try fails with ENOMEDIUM and the retry can write.
void BackupTest::driveNotReadyOffersARetry() {
    QFETCH(int, answer);
    ProgramFolder folder;
    prepare(folder);
    QTemporaryDir dest;
    const QString target = dest.path() + QStringLiteral("/Bloodlinery.mdb");

    ScriptedServices scripted;
    scripted.fileNames << target;
    scripted.answers << 1 << answer;
    bool diskIn = false;
    scripted.onMessage = [&](const ScriptedServices::Message& m) {
        if (m.text == QStringLiteral("Please insert your backup disk") && answer == 1)
            diskIn = true;
    };
    BackupWindow* backup = showBackupWindow();
    int writes = 0;
    bool playedDuringRetry = false;
    // A drive without its medium until the user has answered.
    backup->writer = [&](int fd, const char* data, size_t size) -> ssize_t {
        if (!diskIn) {
            errno = ENOMEDIUM;
            return -1;
        }
        ++writes;
        // Records whether the clip was playing during any write of the retried copy; the OK row
        // expects it was not.
        playedDuringRetry = playedDuringRetry || backup->Animation1->isPlaying();
        return ::write(fd, data, size);
    };
    backup->Command1_Click();

    QVERIFY(scripted.messages.size() >= 2);
    QCOMPARE(scripted.messages[1].text, QStringLiteral("Please insert your backup disk"));
    QCOMPARE(scripted.messages[1].style, 1);
    QCOMPARE(scripted.messages[1].title, QStringLiteral("Disk Not Inserted"));
    if (answer == 1) {
        QCOMPARE(scripted.messages.size(), 3);
        QCOMPARE(scripted.messages[2].text, QStringLiteral("Backup Successful!"));
        QCOMPARE(bytes(target), bytes(folder.databasePath()));
        QVERIFY(writes > 0);
        QVERIFY(!playedDuringRetry);
    } else {
        QCOMPARE(scripted.messages.size(), 2);
        // After Cancel nothing was left in the destination.
        QVERIFY(entries(dest.path()).isEmpty());
    }
    // Whether retried or cancelled, the backup window goes and one main window comes back.
    QVERIFY(!backupWindow());
    QCOMPARE(visibleMainWindows(), 1);
}

void BackupTest::otherErrorsReportNumberAndDescription_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("number");
    QTest::newRow("clip missing") << "clip missing" << 53;
    QTest::newRow("clip unreadable") << "clip unreadable" << 321;
    QTest::newRow("database missing") << "database missing" << 53;
    QTest::newRow("read-only destination") << "read-only destination" << 70;
    // A folder that does not exist is no drive to wait for: asked again, it would fail again.
    QTest::newRow("folder that does not exist") << "missing folder" << 76;
    // Putting the register in write-ahead mode is expected to be reported with the number 3000.
    QTest::newRow("register in write-ahead mode") << "write-ahead" << 3000;
}

void BackupTest::otherErrorsReportNumberAndDescription() {
    QFETCH(QString, fault);
    QFETCH(int, number);
    ProgramFolder folder;
    prepare(folder);
    QTemporaryDir dest;
    QString chosenFolder = dest.path();
    std::unique_ptr<TmpfsMount> readOnly;
    if (fault == QLatin1String("clip missing"))
        QVERIFY(QFile::remove(folder.file("filecopy.avi")));
    else if (fault == QLatin1String("clip unreadable"))
        writeBytes(folder.file("filecopy.avi"), "RIFF....AVI not a clip we can play");
    else if (fault == QLatin1String("database missing"))
        QVERIFY(QFile::remove(folder.databasePath()));
    else if (fault == QLatin1String("write-ahead"))
        runSql(folder.databasePath(), QStringLiteral("PRAGMA journal_mode = WAL"));
    else if (fault == QLatin1String("missing folder"))
        chosenFolder = dest.path() + QStringLiteral("/not made");
    else if (::geteuid() != 0)
        QVERIFY(QFile::setPermissions(dest.path(), QFile::ReadOwner | QFile::ExeOwner));
    else {
        // Running as root, permission bits would not stop the write, so a read-only tmpfs is
        // mounted over the destination instead.
        readOnly = std::make_unique<TmpfsMount>(dest.path(), "size=64k", MS_RDONLY);
        if (!readOnly->mounted())
            QSKIP("a read-only destination needs a mount, which is not permitted here");
    }

    ScriptedServices scripted;
    scripted.fileNames << chosenFolder + QStringLiteral("/Bloodlinery.mdb");
    // Cancel to a question after the confirmation, so that a drive message could not come round again.
    scripted.answers << 1 << 2;
    BackupWindow* backup = showBackupWindow();
    int writes = 0;
    backup->writer = [&](int fd, const char* data, size_t size) {
        ++writes;
        return ::write(fd, data, size);
    };
    backup->Command1_Click();

    // Without its database file the main window that comes back reports that itself.
    if (fault == QLatin1String("database missing"))
        QVERIFY(scripted.messages.size() >= 3);
    else
        QCOMPARE(scripted.messages.size(), 3);
    QCOMPARE(scripted.messages[0].title, kConfirmTitle);
    // The second message is the error number as digits, for example "53"; the third is a non-empty
    // description.
    QCOMPARE(scripted.messages[1].text, QString::number(number));
    QVERIFY(!scripted.messages[2].text.isEmpty());
    for (int i : {1, 2}) {
        QCOMPARE(scripted.messages[i].style, 0);
        QCOMPARE(scripted.messages[i].title, QStringLiteral("Bloodlinery"));
    }
    // No bytes were written in any row, so each fault is found before the first write.
    QCOMPARE(writes, 0);
    QVERIFY(entries(dest.path()).isEmpty());
    QVERIFY(!backupWindow());
    QCOMPARE(visibleMainWindows(), 1);
    // Gives the folder its write permission back before QTemporaryDir removes it.
    QFile::setPermissions(dest.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void BackupTest::backupOntoTheRegisterItselfTouchesNothing_data() {
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<QString>("chosenName");
    QTest::newRow("program folder") << "folder"
                                    << "Bloodlinery.mdb";
    QTest::newRow("program folder, another name typed") << "folder"
                                                        << "My copy.bak";
    QTest::newRow("with /./") << "dot"
                              << "Bloodlinery.mdb";
    QTest::newRow("with /../") << "dot-dot"
                               << "Bloodlinery.mdb";
    QTest::newRow("through a linked folder") << "linked folder"
                                             << "Bloodlinery.mdb";
    QTest::newRow("a link to the register elsewhere") << "linked file"
                                                      << "Bloodlinery.mdb";
    QTest::newRow("a hard link to the register elsewhere") << "hard link"
                                                           << "Bloodlinery.mdb";
}

// The register as the destination, under any spelling: nothing is written or removed, not even the
// hidden copy of a backup killed earlier, and another copy of the program goes on writing to the same
// file, which keeps its inode.
void BackupTest::backupOntoTheRegisterItselfTouchesNothing() {
    QFETCH(QString, spelling);
    QFETCH(QString, chosenName);
    ProgramFolder folder;
    prepare(folder);
    const QString database = folder.databasePath();
    // Named like the hidden temporary copy that a killed backup leaves behind (compare the pattern
    // checked in killedBackupsCopyIsRemovedByTheNext); it must survive this run as well.
    writeBytes(folder.file(".Bloodlinery.mdb.Ab12Cd"), "a killed backup's copy"); // nobody holds it
    QTemporaryDir elsewhere;
    QString destFolder = folder.path();
    if (spelling == QLatin1String("dot")) {
        destFolder = folder.path() + QStringLiteral("/.");
    } else if (spelling == QLatin1String("dot-dot")) {
        // Going up one level and back into the folder's own name leads back to the program folder.
        destFolder = folder.path() + QStringLiteral("/../") + QFileInfo(folder.path()).fileName();
    } else if (spelling == QLatin1String("linked folder")) {
        destFolder = elsewhere.path() + QStringLiteral("/link");
        // A symbolic link to the program folder.
        QVERIFY(QFile::link(folder.path(), destFolder));
    } else if (spelling == QLatin1String("linked file")) {
        destFolder = elsewhere.path();
        QVERIFY(QFile::link(database, destFolder + QStringLiteral("/Bloodlinery.mdb")));
    } else if (spelling == QLatin1String("hard link")) {
        destFolder = elsewhere.path();
        // A hard link is a second name for the same inode as the register.
        QCOMPARE(::link(QFile::encodeName(database).constData(),
                        QFile::encodeName(destFolder + QStringLiteral("/Bloodlinery.mdb")).constData()),
                 0);
    }
    // Snapshots of both folders, the register's bytes and its inode, to compare after the click.
    const QStringList programFiles = entries(folder.path());
    const QStringList elsewhereFiles = entries(elsewhere.path());
    const QByteArray before = bytes(database);
    struct stat original {};
    QCOMPARE(::stat(QFile::encodeName(database).constData(), &original), 0);

    // Another copy of the program, its connection open all the while.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(database).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    // Closes the other connection on every way out of the test, including a failed check.
    const auto closeOther = qScopeGuard([other] { sqlite3_close(other); });
    QCOMPARE(db::registerNameKey(other), SQLITE_OK);
    // The query makes the other connection actually read the file before the backup runs.
    QCOMPARE(sqlite3_exec(other, "SELECT count(*) FROM Pedigree", nullptr, nullptr, nullptr), SQLITE_OK);

    ScriptedServices scripted;
    scripted.fileNames << destFolder + QLatin1Char('/') + chosenName;
    BackupWindow* backup = showBackupWindow();
    int writes = 0;
    backup->writer = [&](int fd, const char* data, size_t size) {
        ++writes;
        return ::write(fd, data, size);
    };
    backup->Command1_Click();

    QCOMPARE(scripted.messages.size(), 3);
    QCOMPARE(scripted.messages[0].title, kConfirmTitle);
    QCOMPARE(scripted.messages[1].text, QStringLiteral("5001"));
    // The description names destFolder/Bloodlinery.mdb even in the row where "My copy.bak" was
    // typed.
    QCOMPARE(scripted.messages[2].text,
             QStringLiteral("The destination ") + destFolder +
                 QStringLiteral("/Bloodlinery.mdb is the "
                                "register itself; nothing was copied. Please choose another folder for the "
                                "backup."));
    for (int i : {1, 2}) {
        QCOMPARE(scripted.messages[i].style, 0);
        QCOMPARE(scripted.messages[i].title, QStringLiteral("Bloodlinery"));
    }
    QCOMPARE(writes, 0);
    QCOMPARE(entries(folder.path()), programFiles);
    QCOMPARE(entries(elsewhere.path()), elsewhereFiles);
    QCOMPARE(bytes(database), before);
    struct stat now {};
    QCOMPARE(::stat(QFile::encodeName(database).constData(), &now), 0);
    // The same inode shows the register was never replaced by another file under its name.
    QCOMPARE(now.st_ino, original.st_ino);
    QVERIFY(!backupWindow());
    QCOMPARE(visibleMainWindows(), 1);

    // What the other copy commits now is in the register, not in a file that lost its name.
    QCOMPARE(sqlite3_exec(other,
                          "INSERT INTO Pedigree (prodogy, sire, dam) VALUES ('Written Meanwhile', 'Unknown', "
                          "'Unknown')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // querySql reads the file afresh and must see the row the other connection inserted after the
    // backup attempt.
    QCOMPARE(querySql(database, QStringLiteral("SELECT count(*) FROM Pedigree WHERE prodogy = "
                                               "'Written Meanwhile'")),
             QStringList{"1"});
}

void BackupTest::noConnectionHoldsTheDatabaseDuringTheCopy() {
    ProgramFolder folder;
    prepare(folder);
    QTemporaryDir dest;
    ScriptedServices scripted;
    // The backup command: the main window unloads itself, then shows the backup window.
    windows::unload(showMainWindow());
    BackupWindow* backup = showBackupWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    scripted.fileNames << dest.path() + QStringLiteral("/Bloodlinery.mdb");
    int handles = -1;
    // The descriptors are counted at the first write only, while the copy is under way; handles
    // stays -1 if the writer is never called.
    backup->writer = [&](int fd, const char* data, size_t size) {
        if (handles < 0)
            handles = openHandlesOn(folder.databasePath());
        return ::write(fd, data, size);
    };
    backup->Command1_Click();
    QCOMPARE(handles, 1); // the copy's own
    QCOMPARE(scripted.messages.last().text, QStringLiteral("Backup Successful!"));
}

// With another copy of the program writing all the while, every backup is the register as it stood at
// one moment between two of its transactions.
void BackupTest::copyWhileAnotherCopyWritesIsOneMoment() {
    ProgramFolder folder;
    prepare(folder);
    QTemporaryDir dest;
    const QString copy = dest.path() + QStringLiteral("/Bloodlinery.mdb");
    // Waits up to 30 seconds for two committed rounds, so the register already holds 400 writer
    // rows.
    BusyWriter other(folder.databasePath());
    QVERIFY(other.waitForBatches(2, 30000));

    // Six rounds, each with its own scripted services and backup window. On its first piece each
    // round waits up to 300 ms for the other writer to commit one more round, so that a commit can
    // land while the copy is in progress.
    for (int round = 0; round < 6; ++round) {
        ScriptedServices scripted;
        scripted.fileNames << copy;
        BackupWindow* backup = showBackupWindow();
        bool waited = false;
        backup->writer = [&](int fd, const char* data, size_t size) {
            // The moment for the other copy to write between two pieces of the copy, if it can.
            if (!waited) {
                waited = true;
                other.waitForBatches(other.batches() + 1, 300);
            }
            return ::write(fd, data, size);
        };
        const int before = other.batches();
        backup->Command1_Click();

        QCOMPARE(scripted.messages.size(), 2);
        QCOMPARE(scripted.messages[1].text, QStringLiteral("Backup Successful!"));
        QCOMPARE(querySql(copy, QStringLiteral("PRAGMA quick_check")), QStringList{"ok"});
        const int horses =
            querySql(copy, QStringLiteral("SELECT count(*) FROM Pedigree WHERE prodogy LIKE 'Writer %'"))
                .value(0)
                .toInt();
        // Whole transactions only: with before at 3, 600 or 800 rows pass, but 700 would fail.
        QVERIFY2(horses % 200 == 0 && horses >= before * 200,
                 qPrintable(QStringLiteral("round %1: %2 horses").arg(round).arg(horses)));
        cleanup();
    }
    // The backups never made one of the writer's calls fail, even with its 60-second busy timeout.
    QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
}

// A register that is damaged copies as damaged: that copy is never put in place of an earlier backup,
// and the backup is reported as failed.
void BackupTest::damagedRegisterIsNoBackup() {
    ProgramFolder folder;
    prepare(folder);
    const QString database = folder.databasePath();
    // Page n starts at (n - 1) * pageSize, so a root page of 3 with 4096-byte pages is overwritten
    // at offset 8192, filled with 0xff.
    const int pageSize = querySql(database, QStringLiteral("PRAGMA page_size")).value(0).toInt();
    const int root =
        querySql(database, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Pedigree'"))
            .value(0)
            .toInt();
    QVERIFY(pageSize > 0 && root > 1);
    {
        QFile file(database);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qint64(root - 1) * pageSize));
        QCOMPARE(file.write(QByteArray(pageSize, '\xff')), qint64(pageSize));
    }
    QTemporaryDir dest;
    const QString target = dest.path() + QStringLiteral("/Bloodlinery.mdb");
    writeBytes(target, "an earlier backup");

    ScriptedServices scripted;
    scripted.fileNames << target;
    BackupWindow* backup = showBackupWindow();
    backup->Command1_Click();

    // The main window that comes back meets the damage itself and says so after these.
    QVERIFY(scripted.messages.size() >= 3);
    // The number 3343, then a description that names the register and the earlier backup, which
    // was left untouched.
    QCOMPARE(scripted.messages[1].text, QStringLiteral("3343"));
    const QString description = scripted.messages[2].text;
    QVERIFY2(description.startsWith(QStringLiteral("The copy of ") + database +
                                    QStringLiteral(" did not pass the database check (")),
             qPrintable(description));
    QVERIFY2(description.endsWith(QStringLiteral("); ") + target + QStringLiteral(" was left as it was.")),
             qPrintable(description));
    for (int i : {1, 2}) {
        QCOMPARE(scripted.messages[i].style, 0);
        QCOMPARE(scripted.messages[i].title, QStringLiteral("Bloodlinery"));
    }
    for (const auto& m : scripted.messages)
        QVERIFY(m.text != QStringLiteral("Backup Successful!"));
    // The earlier backup keeps its bytes, and no temporary copy is left beside it.
    QCOMPARE(bytes(target), QByteArray("an earlier backup"));
    QCOMPARE(entries(dest.path()), QStringList{"Bloodlinery.mdb"});
    QVERIFY(!backupWindow());
}

void BackupTest::killedBackupsCopyIsRemovedByTheNext_data() {
    QTest::addColumn<bool>("killed");
    QTest::newRow("killed halfway") << true;
    QTest::newRow("still copying") << false;
}

// A backup killed halfway leaves its hidden temporary copy; the next backup into that folder removes
// it, but leaves alone the copy of a backup that is still running.
void BackupTest::killedBackupsCopyIsRemovedByTheNext() {
    QFETCH(bool, killed);
    ProgramFolder folder;
    prepare(folder);
    QTemporaryDir dest;
    const QString target = dest.path() + QStringLiteral("/Bloodlinery.mdb");

    QProcess helper;
    // The helper copies the register to the target, prints "copying" after its first piece and
    // then blocks with its temporary copy half written.
    helper.start(QStringLiteral(BACKUP_HELPER_PATH), {folder.databasePath(), target});
    QVERIFY(helper.waitForReadyRead(30000));
    QCOMPARE(helper.readLine(), QByteArray("copying\n"));
    const QStringList halfway = entries(dest.path());
    QCOMPARE(halfway.size(), 1);
    // The temporary copy is hidden: a dot, the target's name, a dot and six letters or digits.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\.Bloodlinery\\.mdb\\.[A-Za-z0-9]{6}$"))
                 .match(halfway.first())
                 .hasMatch(),
             qPrintable(halfway.first()));
    // The temporary copy is partly written, not just created.
    QVERIFY(QFileInfo(dest.filePath(halfway.first())).size() > 0);
    if (killed) {
        // QProcess::kill sends SIGKILL, so the helper removes nothing on its way out.
        helper.kill();
        QVERIFY(helper.waitForFinished());
    }

    ScriptedServices scripted;
    scripted.fileNames << target;
    BackupWindow* backup = showBackupWindow();
    backup->Command1_Click();

    QCOMPARE(scripted.messages.size(), 2);
    QCOMPARE(scripted.messages[1].text, QStringLiteral("Backup Successful!"));
    QCOMPARE(bytes(target), bytes(folder.databasePath()));
    if (killed) {
        QCOMPARE(entries(dest.path()), QStringList{"Bloodlinery.mdb"});
    } else {
        // The running helper's temporary copy is kept and sorts before Bloodlinery.mdb. The helper
        // is then killed so it does not outlive the test.
        QCOMPARE(entries(dest.path()), (QStringList{halfway.first(), QStringLiteral("Bloodlinery.mdb")}));
        helper.kill();
        QVERIFY(helper.waitForFinished());
    }
}

QTEST_MAIN(BackupTest)
#include "tst_backup.moc"
