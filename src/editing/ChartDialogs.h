#pragma once

#include <functional>

class QWidget;

namespace editing {

// How the chart's commands open their two modal windows, the action chooser and the horse dialog. The
// program shows the windows; a benchmark answers in their place, so that it times the command's own work.
struct ChartDialogs {
    std::function<void(QWidget* parent)> chooser;
    std::function<void(QWidget* parent)> horseDialog;
};

ChartDialogs& chartDialogs();

} // namespace editing
