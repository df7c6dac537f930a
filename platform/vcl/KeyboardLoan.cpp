/*
 * Notes who has the keyboard before a dialog runs and hands it back afterwards, whatever the
 * result.
 */
#include "platform/vcl/KeyboardLoan.h"
#include <QApplication>
#include <QDialog>
#include <QWindow>

KeyboardOwner KeyboardOwner::Now()
{
    KeyboardOwner owner;
    owner.widget_ = QApplication::focusWidget();
    if (!owner.widget_)
        owner.native_ = QGuiApplication::focusWindow();
    return owner;
}

void KeyboardOwner::GiveBack() const
{
    // Each QPointer is null by now if its object was destroyed while the dialog ran.
    if (widget_ && widget_->isVisible()) {
        widget_->activateWindow();
        widget_->setFocus(Qt::ActiveWindowFocusReason);
    } else if (native_ && native_->isVisible())
        native_->requestActivate();
}

int ExecModal(QDialog& dialog)
{
    const KeyboardOwner owner = KeyboardOwner::Now();
    const int result = dialog.exec();
    owner.GiveBack();
    return result;
}
