// Times the horse list on a large register: filling it from its data source (the record source run
// again) and opening its drop-down, as Select A Horse does.
//   bench_list FILE.mdb [--rounds R] [--password P]
// Runs offscreen when no display is set. The aim: each under 100 ms, so that neither pauses visibly.

#include "platform/DataBoundList.h"
#include "platform/DataSource.h"

#include <QApplication>
#include <QFileInfo>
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

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int rounds = 11;
    QString password = QStringLiteral("tulip7152");
    QString file;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--rounds") && !args.isEmpty())
            rounds = std::max(1, args.takeFirst().toInt());
        else if (arg == QLatin1String("--password") && !args.isEmpty())
            password = args.takeFirst();
        else
            file = arg;
    }
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        std::fprintf(stderr, "usage: bench_list FILE.mdb [--rounds R] [--password P]\n");
        return 1;
    }

    DataSource datAuto;
    datAuto.DatabaseName = file;
    datAuto.Connect = QStringLiteral(";pwd=") + password;
    datAuto.RecordSource = QStringLiteral("SELECT * FROM Pedigree WHERE prodogy < 'zzzzz' ORDER BY prodogy");
    DataBoundList list;
    list.setDataSource(&datAuto, QStringLiteral("prodogy"));
    list.resize(184, 21);
    list.show();
    list.setText(QStringLiteral("Select A Horse"));

    std::vector<double> fill, open;
    for (int round = 0; round <= rounds; ++round) {
        auto start = Clock::now();
        datAuto.Refresh();
        QCoreApplication::processEvents();
        const double filled = milliseconds(Clock::now() - start);
        start = Clock::now();
        list.showPopup();
        QCoreApplication::processEvents();
        const double opened = milliseconds(Clock::now() - start);
        list.hidePopup();
        QCoreApplication::processEvents();
        if (round > 0) { // the first round warms up
            fill.push_back(filled);
            open.push_back(opened);
        }
    }
    std::printf("\nhorse list of %d names; %d rounds (median)\n\n", list.count(), rounds);
    std::printf("%-36s %10s  %-14s %s\n", "case", "ms", "aim", "result");
    const auto row = [](const char* name, double ms) {
        std::printf("%-36s %10.1f  %-14s %s\n", name, ms, "under 100 ms", ms < 100 ? "PASS" : "OVER");
    };
    row("fill: data source refreshed", median(fill));
    row("open: drop-down shown", median(open));
    return 0;
}
