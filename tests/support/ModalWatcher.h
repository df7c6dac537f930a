#pragma once
// Polls for modal dialogs, because a modal dialog runs its own loop: armed before the call that
// opens one, it hands each visible modal dialog to `answer`, tick after tick, until `answer`
// returns true (done). An answer that is not done yet (not its dialog, or the dialog not ready)
// is asked again on the next tick.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

class ModalWatcher {
public:
    explicit ModalWatcher(std::function<bool(QWidget*)> answer,
                          std::chrono::milliseconds interval = std::chrono::milliseconds(20))
        : answer_(std::move(answer))
    {
        timer_.setInterval(interval);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            // Stopped meanwhile: an answer that waits runs the event loop, which would tick again.
            timer_.stop();
            ++seen_;
            if (!answer_(modal))
                timer_.start();
        });
        timer_.start();
    }
    int Seen() const { return seen_; } // the ticks that found a dialog showing

private:
    std::function<bool(QWidget*)> answer_;
    QTimer timer_;
    int seen_ = 0;
};
