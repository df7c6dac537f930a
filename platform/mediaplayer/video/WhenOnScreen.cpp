#include "platform/mediaplayer/video/WhenOnScreen.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace mediaplayer {
namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* widget, QObject* context, std::chrono::milliseconds latest, std::function<void()> work)
        : QObject(context), work_(std::move(work))
    {
        widget->installEventFilter(this);
        QTimer::singleShot(latest, this, [this] { Run(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            // After this paint, so the window's first frame is not held up.
            QMetaObject::invokeMethod(this, [this] { Run(); }, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> work_;

    void Run()
    {
        if (auto work = std::exchange(work_, nullptr)) {
            RunGuarded("starting work once on screen", work);
            deleteLater();
        }
    }
};

} // namespace

void WhenOnScreen(QWidget* widget, QObject* context, std::chrono::milliseconds latest, std::function<void()> work)
{
    new FirstPaintWatch(widget, context, latest, std::move(work));
}

} // namespace mediaplayer
