#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers the program's own modal windows while they are open: every few milliseconds it hands the
// modal window in front, if any, to the test's answer, once per window.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last_ || !modal->isVisible())
                return;
            last_ = modal;
            answer_(modal);
        });
        timer_.start();
    }

private:
    std::function<void(QWidget*)> answer_;
    QPointer<QWidget> last_;
    QTimer timer_;
};
