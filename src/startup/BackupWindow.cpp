/*
 * Runs the database backup from a fixed-size window that is deleted when it closes. Backup asks
 * for a destination folder and a confirmation, plays a copying clip, copies the database there and
 * returns to the main window. Cancel only returns to the main window. The backup steps are cases
 * of one switch inside a retry loop. Each case records its step before acting, so an error from
 * any step reaches one handler. That handler either stops, or after a not-ready drive is
 * confirmed, enters the switch again at the failed step.
 */
#include "startup/BackupWindow.h"
#include "database/DbError.h"
#include "platform/Animation.h"
#include "platform/DesignFonts.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "platform/WindowHints.h"
#include "platform/Windows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

const QString kDatabaseName = QStringLiteral("Bloodlinery.mdb");

// A failed step of the backup, as its error handler tells the cases apart.
struct StepError {
    // The error's code, compared with filecopy's disk-full and disk-not-ready codes to choose how
    // to react.
    int number = 0;
    QString description;
};

} // namespace

// Keeps the text up to and including the last '/': "D:/Backup/x.mdb" gives "D:/Backup/". With no
// '/', lastIndexOf gives −1, so the result is empty.
QString backupFolder(const QString& chosenPath) {
    return chosenPath.left(chosenPath.lastIndexOf(QLatin1Char('/')) + 1);
}

BackupWindow::BackupWindow(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Animation1(new Animation(this)), Command1(new QPushButton(QStringLiteral("Backup"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("frmBackup"));
    windowhints::titleBarOnly(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bloodlinery Backup Procedure"));
    setFixedSize(units::size(5640, 2310));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());

    Animation1->setObjectName(QStringLiteral("Animation1"));
    Animation1->setGeometry(units::rect(600, 360, 4455, 735));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(fonts::systemBold());
    Command1->setGeometry(units::rect(1320, 1560, 1215, 495));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setFont(fonts::systemBold());
    cmdCancel->setGeometry(units::rect(3360, 1560, 1215, 495));
    connect(Command1, &QPushButton::clicked, this, &BackupWindow::Command1_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &BackupWindow::cmdCancel_Click);
}

void BackupWindow::Command1_Click() {
    const QString source = settings::programFile(QStringLiteral("\\") + kDatabaseName);
    const QString clip = settings::programFolder() + QStringLiteral("/filecopy.avi");
    QString folder;
    QString target;

    // The steps in order; after a drive that is not ready, the failed step is tried again and the
    // backup goes on from there.
    enum Step {
        ChooseFile,
        Confirm,
        Hourglass,
        PlayOn,
        OpenClip,
        ShowClip,
        Copy,
        PlayOff,
        Report,
        ShowMain,
        Unload
    };
    int step = ChooseFile;
    for (;;) {
        StepError failure;
        try {
            switch (step) {
            case ChooseFile: {
                const std::optional<QString> chosen =
                    services().saveFileName({QStringLiteral("Select Backup Destination"), QString(),
                                             kDatabaseName, QStringLiteral("/")});
                if (!chosen)
                    return; // a cancelled dialog ends the command quietly
                folder = backupFolder(*chosen);
                // Only the folder of the chosen file is used; the copy always keeps the database's
                // own name.
                target = folder + kDatabaseName;
            }
                [[fallthrough]];
            case Confirm:
                // Setting step before acting means a throw leaves step naming the step that
                // failed, so a retry resumes there rather than at the start.
                step = Confirm;
                if (services().msgBox(
                        QStringLiteral("Ready To Backup Your Data Files To ") + folder + QLatin1Char('?'),
                        mb::QuestionOkCancel, QStringLiteral("Backup Confirmation")) == mb::Cancel)
                    return;
                [[fallthrough]];
            case Hourglass:
                step = Hourglass;
                setCursor(Qt::WaitCursor);
                [[fallthrough]];
            case PlayOn:
                step = PlayOn;
                Animation1->setAutoPlay(true);
                [[fallthrough]];
            case OpenClip:
                step = OpenClip;
                Animation1->open(clip);
                [[fallthrough]];
            case ShowClip:
                step = ShowClip;
                // Lets the window show the opened clip before the copy runs.
                QCoreApplication::processEvents();
                [[fallthrough]];
            case Copy:
                step = Copy;
                filecopy::copyDatabase(source, target, writer);
                [[fallthrough]];
            case PlayOff:
                step = PlayOff;
                Animation1->setAutoPlay(false);
                [[fallthrough]];
            case Report:
                step = Report;
                services().msgBox(QStringLiteral("Backup Successful!"), mb::OkOnly,
                                  QStringLiteral("Bloodlinery Backup"));
                [[fallthrough]];
            case ShowMain:
                step = ShowMain;
                windows::showMain();
                [[fallthrough]];
            case Unload:
                step = Unload;
                unsetCursor();
                windows::unload(this);
                return;
            }
            // Reached only when step holds a value outside the enumeration.
            return;
        } catch (const filecopy::CopyError& e) {
            failure = StepError{e.number(), e.description()};
        } catch (const AnimationError& e) {
            failure = StepError{e.number(), e.description()};
        } catch (const db::DbError& e) {
            // The database could not be read as it stands, or its copy is not sound: no backup.
            failure = StepError{e.number(), e.description()};
        }

        // A full disk stops the clip and ends the command but leaves this window open, so Backup
        // or Cancel can be pressed again.
        switch (failure.number) {
        case filecopy::kErrDiskFull:
            Animation1->setAutoPlay(false);
            services().msgBox(QStringLiteral("Not enough disk space to backup data"), mb::OkOnly,
                              QStringLiteral("Backup Error"));
            unsetCursor();
            return;
        case filecopy::kErrDiskNotReady:
            Animation1->setAutoPlay(false);
            if (services().msgBox(QStringLiteral("Please insert your backup disk"), mb::OkCancel,
                                  QStringLiteral("Disk Not Inserted")) == mb::OK)
                continue;
            closingSteps();
            return;
        default:
            // Any other error shows its number and then its description, in two separate boxes.
            services().msgBox(QString::number(failure.number), mb::OkOnly, appTitle());
            services().msgBox(failure.description, mb::OkOnly, appTitle());
            closingSteps();
            return;
        }
    }
}

void BackupWindow::cmdCancel_Click() {
    // This window is unloaded and pending events are handled before the main window is shown
    // again.
    windows::unload(this);
    QCoreApplication::processEvents();
    windows::showMain();
}

// Shares the order of the Unload step: show the main window, restore the cursor, then unload this
// window.
void BackupWindow::closingSteps() {
    windows::showMain();
    unsetCursor();
    windows::unload(this);
    QCoreApplication::processEvents();
}

// No control box: its two buttons are its only exits, so the window system's close does nothing.
void BackupWindow::closeEvent(QCloseEvent* event) {
    // A close from the window system is spontaneous and is ignored; the close that unload triggers
    // is not spontaneous and goes through.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

BackupWindow* showBackupWindow() {
    // No parent and deletion on close, so the window outlives the caller and frees itself when it
    // is unloaded.
    auto* window = new BackupWindow;
    window->show();
    return window;
}
