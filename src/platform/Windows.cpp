/*
 * Keeps the program's top-level windows findable by their object names, tears them down on
 * request, and ends the program once none is shown. One stored callback lets the windows shown
 * before the main window bring it up. unload both closes and deletes a window, and it clears the
 * window's name so that find skips it.
 */
#include "platform/Windows.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace windows {

namespace {
MainWindowShower mainWindowShower;
} // namespace

QWidget* find(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

void unload(QWidget* window) {
    if (!window)
        return;
    // Delete-on-close is switched off so that only the deleteLater below deletes the window; the
    // QPointer notices if closing destroys it anyway, and the last steps then run only on a live
    // widget.
    QPointer<QWidget> guard(window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->close();
    if (guard) {
        guard->hide();
        guard->deleteLater();
        guard->setObjectName(QString()); // no longer found while its deletion is pending
    }
}

void unloadAllBut(QWidget* keep) {
    const QList<QWidget*> all = QApplication::topLevelWidgets();
    for (QWidget* w : all) {
        // Unnamed windows, menus, tool-tips and pop-ups are left alone.
        if (w == keep || w->objectName().isEmpty() || !w->isWindow())
            continue;
        if (w->inherits("QMenu") || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            continue;
        unload(w);
    }
}

void quitWhenNoWindowShown() {
    QTimer::singleShot(0, qApp, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip &&
                w->windowType() != Qt::Popup && !w->inherits("QMenu"))
                return;
        }
        QCoreApplication::quit();
    });
}

void setMainWindowShower(MainWindowShower shower) {
    mainWindowShower = std::move(shower);
}

void showMain() {
    if (mainWindowShower)
        mainWindowShower();
}

} // namespace windows
