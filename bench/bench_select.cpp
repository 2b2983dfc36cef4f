// Times Select A Horse on a large register: from the command to the horse list shown with its rows,
// and the refresh of the list that a click on it runs (every pick ends with one).
//   BLOODLINERY_HOME=FOLDER bench_select [--rounds R]
// FOLDER holds the register as Bloodlinery.mdb (bench/run.sh copies it there). Runs offscreen when no
// display is set. The aim: each under 100 ms, so that neither pauses visibly.

#include "chart/MainWindow.h"
#include "platform/DataBoundList.h"
#include "platform/RealServices.h"
#include "platform/Settings.h"
#include "shared/Globals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The offscreen platform's notes on what it cannot do (raise a window, grab the keyboard) are no
// news here.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int rounds = 11;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--rounds") && !args.isEmpty())
            rounds = std::max(1, args.takeFirst().toInt());
    }
    const QString file = settings::programFile(QStringLiteral("\\Bloodlinery.mdb"));
    if (qEnvironmentVariableIsEmpty("BLOODLINERY_HOME") || !QFileInfo::exists(file)) {
        std::fprintf(stderr, "usage: BLOODLINERY_HOME=FOLDER bench_select [--rounds R]\n"
                             "       (FOLDER holding the register as Bloodlinery.mdb)\n");
        return 1;
    }
    RealServices services;
    setServices(&services);
    gActivated = QStringLiteral("Yes"); // no welcome window

    MainWindow w(true);
    w.showMaximized();
    QCoreApplication::processEvents();
    if (w.txtPed->text().isEmpty()) {
        std::fprintf(stderr, "bench_select: the register did not load\n");
        return 1;
    }

    double first = 0;
    std::vector<double> command, click;
    for (int round = 0; round <= rounds; ++round) {
        auto start = Clock::now();
        w.mnuPedigree_Click();
        w.DBCombo1->showPopup();
        QCoreApplication::processEvents();
        const double shown = milliseconds(Clock::now() - start);
        w.DBCombo1->hidePopup();
        QCoreApplication::processEvents();

        start = Clock::now();
        w.DBCombo1_Click(0);
        QCoreApplication::processEvents();
        const double refreshed = milliseconds(Clock::now() - start);

        if (round == 0) { // the first command of a load reads the rows; later ones show what the clicks read
            first = shown;
        } else {
            command.push_back(shown);
            click.push_back(refreshed);
        }
    }
    std::printf("\nSelect A Horse on %d horses; %d rounds (median)\n\n", w.DBCombo1->count(), rounds);
    std::printf("%-40s %10s  %-14s %s\n", "case", "ms", "aim", "result");
    const auto row = [](const char* name, double ms) {
        std::printf("%-40s %10.1f  %-14s %s\n", name, ms, "under 100 ms", ms < 100 ? "PASS" : "OVER");
    };
    row("command: list shown, first after load", first);
    row("command: list shown with its rows", median(command));
    row("click: horse list refreshed", median(click));
    return 0;
}
