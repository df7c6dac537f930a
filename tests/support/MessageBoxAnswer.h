#pragma once
// Answers every message box shown while it lives, as a user who reads it and presses OK, and keeps
// what each one showed. It polls, because a message box runs its own event loop.
#include "tests/support/ModalWatcher.h"
#include <QMessageBox>
#include <QString>
#include <functional>
#include <vector>

namespace testmedia {

struct ShownBox {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons standardButtons;
    int buttons = 0;
};

class MessageBoxAnswerer {
public:
    // `whileShown` runs while the box is still on screen, before it is answered.
    explicit MessageBoxAnswerer(std::function<void(const ShownBox&)> whileShown = {});

    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    QStringList Texts() const;

private:
    std::function<void(const ShownBox&)> whileShown_;
    std::vector<ShownBox> boxes_;
    ModalWatcher watcher_; // last: it answers into the members above
};

} // namespace testmedia
