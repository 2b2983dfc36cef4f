#include "ModalAnswerer.h"
#include "ScriptedServices.h"
#include "TestSupport.h"
#include "chart/MainWindow.h"
#include "platform/Windows.h"
#include "shared/Globals.h"
#include "startup/SplashWindow.h"
#include "startup/WelcomeWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

QString firstHorsesDam(const ProgramFolder& folder) {
    return querySql(folder.databasePath(), "SELECT dam FROM Pedigree WHERE prodogy = 'Aldoran Star'")
        .value(0);
}

// The time on a clock at which an object first receives a timer event.
class FirstTimerEvent : public QObject {
public:
    explicit FirstTimerEvent(const QElapsedTimer& clock) : clock_(clock) {}
    qint64 at = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer && at < 0)
            at = clock_.elapsed();
        return false;
    }

private:
    const QElapsedTimer& clock_;
};

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void programShowsTheFirstHorseAndKeepsTheFileWhole();
    void fromTheSplashWindowToExit();
};

// The real program, started as a user starts it. What it shows cannot be read from outside, but one
// thing it does can: showing the first horse mends that horse's link to a dam whose record is gone.
void EndToEndTest::programShowsTheFirstHorseAndKeepsTheFileWhole() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    runSql(folder.databasePath(), "UPDATE Pedigree SET dam = 'Gone Mare' WHERE prodogy = 'Aldoran Star'");
    const QStringList before =
        querySql(folder.databasePath(), "SELECT prodogy, sire, reg FROM Pedigree ORDER BY rowid");

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BLOODLINERY_HOME"), folder.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PROGRAM_PATH), QStringList());
    QVERIFY(program.waitForStarted(5000));

    // The splash window stands for 3 s before the main window loads.
    QElapsedTimer clock;
    clock.start();
    while (firstHorsesDam(folder) != QLatin1String("Unknown") && clock.elapsed() < 15000)
        QTest::qWait(100);
    QCOMPARE(firstHorsesDam(folder), QStringLiteral("Unknown"));
    QTest::qWait(1000);
    QCOMPARE(program.state(), QProcess::Running);

    program.terminate();
    QVERIFY(program.waitForFinished(5000));
    QCOMPARE(querySql(folder.databasePath(), "PRAGMA integrity_check"), QStringList{"ok"});
    QCOMPARE(querySql(folder.databasePath(), "SELECT prodogy, sire, reg FROM Pedigree ORDER BY rowid"),
             before);
    QCOMPARE(querySql(folder.databasePath(), "SELECT Color, textcolor, firstime FROM Options"),
             QStringList{"12632256|0|Yes"});
}

// The same road inside the test: splash window, its timer, the main window with its welcome window,
// and Exit, after which the program's event loop ends.
void EndToEndTest::fromTheSplashWindowToExit() {
    ProgramFolder folder;
    folder.useShippedDatabase();
    QApplication::setQuitOnLastWindowClosed(false);
    installMainWindowShower();
    ScriptedServices scripted;
    int welcomes = 0;
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* welcome = qobject_cast<WelcomeWindow*>(modal)) {
            ++welcomes;
            welcome->cmdOk->click();
        }
    });
    QString shown;
    bool splashGone = false;
    QTimer exitWhenReady;
    QObject::connect(&exitWhenReady, &QTimer::timeout, [&] {
        MainWindow* w = mainWindow();
        if (!w || !w->isVisible() || welcomes == 0 || QApplication::activeModalWidget())
            return;
        exitWhenReady.stop();
        shown = w->txtPed->text();
        splashGone = !windows::find(QStringLiteral("frmSplash"));
        w->mnuExit->trigger();
    });
    exitWhenReady.start(20);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(15000);

    auto* splash = new SplashWindow;
    // The splash window stands its full 3 s: a coarse timer may fire up to a twentieth early.
    QCOMPARE(splash->Timer1->interval(), 3000);
    QCOMPARE(splash->Timer1->timerType(), Qt::PreciseTimer);
    QVERIFY(splash->Timer1->isSingleShot());
    QElapsedTimer clock;
    FirstTimerEvent fired(clock);
    splash->Timer1->installEventFilter(&fired);
    clock.start();
    splash->show();
    splash->Form_Load();
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY2(fired.at >= 2995, qPrintable(QString::number(fired.at)));

    QCOMPARE(shown, QStringLiteral("Aldoran Star"));
    QVERIFY(splashGone);
    QCOMPARE(welcomes, 1);
    QCOMPARE(gLayout, QStringLiteral("L"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(w->objectName().isEmpty() || w->inherits("QMenu"), qPrintable(w->objectName()));
    QVERIFY(scripted.messages.isEmpty());
}

QTEST_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
