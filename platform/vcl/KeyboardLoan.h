#pragma once
// Menus, modal boxes and dialogs borrow the keyboard and give it back to whoever had it, in its
// window made active again: a window manager usually reactivates the window, a bare X server leaves
// none active.
#include <QPointer>

class QDialog;
class QWidget;
class QWindow;

// Whoever has the keyboard now: a widget, or a native window inside a control (video drawn by
// OpenGL), which holds the keyboard with no widget having it.
class KeyboardOwner {
public:
    static KeyboardOwner Now();
    // Gives the keyboard back to the owner if it is still shown; otherwise leaves it where it is.
    void GiveBack() const;

private:
    QPointer<QWidget> widget_;
    QPointer<QWindow> native_;
};

// Runs `dialog` modally; returns its result.
int ExecModal(QDialog& dialog);
