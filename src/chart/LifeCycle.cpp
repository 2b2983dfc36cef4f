// The main window's life cycle: load, activation, unload, and the commands Exit, Back Up Data, About
// and Help with the tool-bar's dispatch.

#include "chart/ChartTexts.h"
#include "chart/MainWindow.h"
#include "database/Records.h"
#include "platform/Colors.h"
#include "platform/DataBoundList.h"
#include "platform/Pointer.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "platform/Windows.h"
#include "shared/Globals.h"
#include "startup/AboutWindow.h"
#include "startup/BackupWindow.h"
#include "startup/Binding.h"
#include "startup/WelcomeWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

using chart::kAddNewHorse;
using chart::kSelectAHorse;

void MainWindow::Form_Load() {
    windows::unload(windows::find(QStringLiteral("frmSplash")));
    const WindowSources sources{datAuto, datSire, datDam};
    if (large_)
        BindLargeWindow(sources);
    else
        BindSmallWindow(sources);

    try {
        {
            db::Database database = records::openDatabase();
            db::Recordset options = database.openTable(records::kOptions);
            gScreenColor =
                records::colourNumber(options.field(QStringLiteral("Color")), colors::kDefaultScreen);
            gTextColor =
                records::colourNumber(options.field(QStringLiteral("textcolor")), colors::kDefaultText);
            const bool samples = options.text(QStringLiteral("Remove")) == QLatin1String("No");
            cmdRemove->setVisible(samples);
            sampleHolder->setVisible(samples);
            options.close();
            database.close();
        }

        ChangeColor();
        ChangeTextColor();

        for (QLineEdit* box : txt)
            setBoxText(box, QString());
        for (QLabel* value : lblInfo)
            value->setText(records::kUnknown);
        for (QLineEdit* box : Text1)
            setBoxText(box, QString());

        db::Database database = records::openDatabase();
        db::Recordset table = database.openTable(records::kPedigree);
        table.setIndex(records::kProdogyIndex);
        // The load shows a real horse (or none): whatever mating was on the chart has left it.
        gChartMode.clear();
        lblhypo->hide();
        dbcboSire->hide();
        dbcboDam->hide();
        txtPed->show();
        Text1[2]->show();
        if (table.eof()) {
            if (lblPedTitle)
                lblPedTitle->setText(QStringLiteral("There are no horses entered, use the add icon."));
            txtPed->hide();
            Text1[2]->hide();
        } else {
            QString first = table.text(QStringLiteral("prodogy"));
            // Where every horse's name sorts after the companion records' prefix (Greek, Cyrillic, ...),
            // the index begins with a companion record: the first horse comes after them.
            if (first.startsWith(records::kCompanionPrefix)) {
                const QStringList horses =
                    database
                        .readColumns(QStringLiteral("SELECT prodogy FROM Pedigree WHERE %1 ORDER BY "
                                                    "namekey(prodogy) LIMIT 1")
                                         .arg(records::kHorseRecordsOnly),
                                     {QStringLiteral("prodogy")})
                        .first();
                if (!horses.isEmpty())
                    first = horses.first();
            }
            setMainText(first);
            setTitleFor(first);
        }
        CheckDups();
        table.close();
        database.close();
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QMainWindow::showEvent(event);
    // Also when the window system does not make the shown window active: the hourglass of the start
    // must end and the first-run steps must come all the same.
    scheduleActivate();
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        scheduleActivate();
    return QMainWindow::event(event);
}

// Run from the event loop rather than inside the activation or show event, since the first activation
// opens modal windows; activations that come before it runs make one run.
void MainWindow::scheduleActivate() {
    if (activatePending_)
        return;
    activatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        activatePending_ = false;
        // A disabled window is not activated: under the wait window, also when it disabled the window
        // after the activation came, the hourglass stays until the report has rendered.
        if (isVisible() && isEnabled())
            Form_Activate();
    });
}

void MainWindow::Form_Activate() {
    pointer::normal();
    if (gActivated == QLatin1String("Yes"))
        return;
    // Set before anything is shown: the activations raised while the welcome window or an error box is
    // open, or when it closes, must not run these steps again; nor must a failed read, which would
    // otherwise bring its error box back at every activation.
    gActivated = QStringLiteral("Yes");
    try {
        db::Database database = records::openDatabase();
        db::Recordset options = database.openTable(records::kOptions);
        const bool welcome = options.text(QStringLiteral("firstime")) == QLatin1String("Yes");
        options.close();
        database.close();
        if (welcome)
            showWelcomeWindow(this);
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
        return;
    }
    if (gNewBackup == QLatin1String("NewBackup")) {
        const int answer = services().msgBox(
            QStringLiteral("This update has altered your Database. Your old backups will no longer work. "
                           "Please make a new backup of your Data!"),
            mb::ExclamationOkCancel, QStringLiteral("Backup Warning"));
        if (answer != mb::Cancel)
            mnuBackup_Click();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    event->accept();
    windows::quitWhenNoWindowShown();
}

void MainWindow::Form_QueryUnload() {
    windows::unloadAllBut(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        // The tool-bar spans the window's width; nothing else follows the window's size.
        TB1->setGeometry(0, 0, client_->width(), units::px(420));
        return false;
    }
    auto indexIn = [watched](const auto& controls) {
        for (size_t i = 0; i < controls.size(); ++i) {
            if (controls[i] == watched)
                return int(i);
        }
        return -1;
    };
    const int box = indexIn(txt);
    const int registration = indexIn(Text1);
    const int value = indexIn(lblInfo);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (box >= 0)
            txt_GotFocus(box);
        else if (registration >= 0)
            Text1_GotFocus(registration);
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (mouse->button() != Qt::LeftButton || !widget ||
            !widget->rect().contains(mouse->position().toPoint()))
            break;
        if (box >= 0)
            txt_Click(box);
        else if (watched == txtPed)
            txtPed_Click();
        break;
    }
    case QEvent::MouseButtonPress:
        // Only a press on the window's own surface: one on a control, or on the large layout's chart
        // container, reaches the window only because that control leaves it unhandled.
        if (watched == client_ && !client_->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            Form_MouseDown();
        break;
    case QEvent::MouseMove:
        if (box >= 0)
            txt_MouseMove(box);
        else if (watched == txtPed)
            txtPed_MouseMove();
        else if (value >= 0)
            lblInfo_MouseMove(value);
        else if (watched == chartSurface)
            Form_MouseMove();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------
// Exit, backup, About, help and the tool-bar

void MainWindow::mnuExit_Click() {
    windows::unload(this);
}

void MainWindow::mnuBackup_Click() {
    // The backup copies the file, so the window that keeps its data sources bound to it goes first.
    windows::unload(mainWindow());
    showBackupWindow();
}

void MainWindow::mnuAbout_Click() {
    showAboutBox(this);
}

void MainWindow::mnuPedHelp_Click() {
    services().showHelp(settings::programFile(QStringLiteral("\\pedigree.HLP")));
}

void MainWindow::TB1_ButtonClick(const QString& key) {
    if (key == QLatin1String("Select"))
        mnuPedigree_Click();
    else if (key == QLatin1String("Hypo"))
        mnuHypo_Click();
    else if (key == QLatin1String("Add"))
        mnuAdd_Click();
    else if (key == QLatin1String("Print"))
        mnuPrintPedigree_Click();
    else if (key == QLatin1String("Backup"))
        mnuBackup_Click();
    else if (key == QLatin1String("Help"))
        mnuPedHelp_Click();
    else if (key == QLatin1String("Undo"))
        UndoMove();
    else if (key == QLatin1String("Exit"))
        mnuExit_Click();
}
