#pragma once
// Answers the next modal dialog: arms a polling timer before the call that opens it, hands the dialog
// to a check, and closes it. Used because modal dialogs run their own loop.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget*)> answer) : answer_(std::move(answer))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            timer_.stop();
            ++seen_;
            answer_(modal);
        });
        timer_.start();
    }
    int Seen() const { return seen_; }

private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    int seen_ = 0;
};
