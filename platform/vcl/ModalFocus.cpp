#include "ModalFocus.h"
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWindow>

int ExecModal(QDialog& dialog)
{
    const QPointer<QWidget> widget = QApplication::focusWidget();
    // A native window inside a control (video drawn by OpenGL) holds the keyboard with no widget having it.
    const QPointer<QWindow> native = widget ? nullptr : QGuiApplication::focusWindow();
    const int result = dialog.exec();
    if (widget && widget->isVisible()) {
        widget->activateWindow();
        widget->setFocus(Qt::ActiveWindowFocusReason);
    } else if (native && native->isVisible())
        native->requestActivate();
    return result;
}
