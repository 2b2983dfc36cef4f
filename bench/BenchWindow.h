#pragma once

// What the window benchmarks share: the register they open as the program does, the main window shown
// on it, and the user's click.

#include "BenchSupport.h"
#include "chart/MainWindow.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace bench {

// The register in the folder BLOODLINERY_HOME names; prints the usage and exits when there is none.
inline QString homeRegister(const char* usage) {
    const QString file = settings::programFile(QStringLiteral("\\Bloodlinery.mdb"));
    if (qEnvironmentVariableIsEmpty("BLOODLINERY_HOME") || !QFileInfo::exists(file)) {
        std::fprintf(stderr,
                     "usage: %s\n"
                     "       (FOLDER holding the register as Bloodlinery.mdb)\n",
                     usage);
        std::exit(1);
    }
    return file;
}

// The main window shown maximized, as the program shows it; exits when it shows no horse.
inline void showLoaded(MainWindow& w, const char* name) {
    w.showMaximized();
    QCoreApplication::processEvents();
    if (w.txtPed->text().isEmpty()) {
        std::fprintf(stderr, "%s: the register did not load\n", name);
        std::exit(1);
    }
}

// The left button pressed or released at the middle of the widget.
inline void press(QWidget* widget, QEvent::Type type) {
    const QPoint at = widget->rect().center();
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace bench
