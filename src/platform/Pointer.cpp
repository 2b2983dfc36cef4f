/*
 * Tracks one busy flag and shows Qt's wait cursor while it is set. It only touches the cursor when
 * a GUI application exists, so it also works without one.
 */
#include "platform/Pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace pointer {

namespace {
bool busy = false;
bool haveGui() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

void hourglass() {
    if (busy)
        return;
    busy = true;
    if (haveGui())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void normal() {
    if (!busy)
        return;
    busy = false;
    if (haveGui()) {
        // Pops every override cursor, so any nesting of them ends at once.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}

bool isHourglass() {
    return busy;
}

} // namespace pointer
