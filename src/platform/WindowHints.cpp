#include "platform/WindowHints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

namespace windowhints {

namespace {

// The Motif window manager's bits, as window managers read them.
constexpr quint32 kHintsFunctions = 1u << 0;
constexpr quint32 kHintsDecorations = 1u << 1;
constexpr quint32 kFunctionMove = 1u << 2;
constexpr quint32 kFunctionClose = 1u << 5;
constexpr quint32 kDecorBorder = 1u << 1;
constexpr quint32 kDecorTitle = 1u << 3;
constexpr quint32 kDecorMenu = 1u << 4;

constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Qt writes the functions alone for a window with a title bar and no buttons, which leaves the frame's
// buttons to the window manager; the decorations are written out too, after Qt's own hints.
void writeMotifHints(QWidget* window, bool closeBox) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    static const char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (!reply)
        return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    const std::array<quint32, 5> hints = motifHints(closeBox);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom, atom, 32,
                        quint32(hints.size()), hints.data());
    xcb_flush(connection);
}

class HintKeeper : public QObject {
public:
    HintKeeper(QWidget* window, bool closeBox) : QObject(window), window_(window), closeBox_(closeBox) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            // Shown: the native window exists and is not yet mapped, so the manager reads these hints.
            if (event->type() == QEvent::Show)
                writeMotifHints(window_, closeBox_);
            else if (event->type() == QEvent::WindowStateChange && (window_->windowState() & kNotNormal))
                QTimer::singleShot(0, this, [w = QPointer<QWidget>(window_)] {
                    if (w && w->isVisible())
                        w->setWindowState(w->windowState() & ~kNotNormal);
                });
        }
        return QObject::eventFilter(watched, event);
    }

public:
    bool closeBox() const { return closeBox_; }

private:
    QWidget* window_;
    bool closeBox_;
};

} // namespace

std::array<quint32, 5> motifHints(bool closeBox) {
    return {kHintsFunctions | kHintsDecorations, kFunctionMove | (closeBox ? kFunctionClose : 0u),
            kDecorBorder | kDecorTitle | (closeBox ? kDecorMenu : 0u), 0u, 0u};
}

std::optional<std::array<quint32, 5>> askedHints(const QWidget* window) {
    for (const QObject* child : window->children()) {
        if (const auto* keeper = dynamic_cast<const HintKeeper*>(child))
            return motifHints(keeper->closeBox());
    }
    return std::nullopt;
}

void titleBarOnly(QWidget* window) {
    new HintKeeper(window, false);
}

void titleBarAndCloseBox(QWidget* window) {
    new HintKeeper(window, true);
}

} // namespace windowhints
