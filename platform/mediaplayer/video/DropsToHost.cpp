#include "platform/mediaplayer/video/DropsToHost.h"
#include <QCoreApplication>
#include <QDropEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace mediaplayer {

namespace {

class DropsToHost final : public QObject {
public:
    DropsToHost(QWindow* native, QWidget* container) : QObject(native), container_(container) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!container_)
            return false;
        QWindow* host = container_->window()->windowHandle();
        if (!host)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            Pass(static_cast<QDropEvent*>(event), host);
            return true;
        case QEvent::DragLeave: {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(host, &leave);
            return true;
        }
        default:
            return false;
        }
    }

private:
    void Pass(QDropEvent* event, QWindow* host) const
    {
        const QPoint at = container_->mapTo(container_->window(), event->position().toPoint());
        const auto send = [&](auto passed) {
            QCoreApplication::sendEvent(host, &passed);
            event->setDropAction(passed.dropAction());
            event->setAccepted(passed.isAccepted());
        };
        const auto actions = event->possibleActions();
        const auto* data = event->mimeData();
        const auto buttons = event->buttons();
        const auto modifiers = event->modifiers();
        if (event->type() == QEvent::DragEnter)
            send(QDragEnterEvent(at, actions, data, buttons, modifiers));
        else if (event->type() == QEvent::DragMove)
            send(QDragMoveEvent(at, actions, data, buttons, modifiers));
        else
            send(QDropEvent(at, actions, data, buttons, modifiers));
    }

    QPointer<QWidget> container_;
};

} // namespace

void PassDropsToHost(QWindow* native, QWidget* container)
{
    native->installEventFilter(new DropsToHost(native, container));
}

} // namespace mediaplayer
