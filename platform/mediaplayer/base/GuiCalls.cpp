#include "platform/mediaplayer/base/GuiCalls.h"
#include "platform/mediaplayer/base/Sanitizers.h"
#include <QCoreApplication>
#include <QEvent>

// Qt queues a posted event under locks of its own, which a thread sanitizer cannot see when Qt is
// not built with it: each call says itself that it was made before it was queued.
#ifdef KAVREL_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace mediaplayer {
namespace {

void Handing(QEvent* event)
{
#ifdef KAVREL_THREAD_SANITIZER
    __tsan_release(event);
#else
    Q_UNUSED(event);
#endif
}

void Taking(QEvent* event)
{
#ifdef KAVREL_THREAD_SANITIZER
    __tsan_acquire(event);
#else
    Q_UNUSED(event);
#endif
}

class CallEvent final : public QEvent {
public:
    explicit CallEvent(std::function<void()> call) : QEvent(Kind()), call_(std::move(call)) {}

    static Type Kind()
    {
        static const auto kind = static_cast<Type>(registerEventType());
        return kind;
    }

    void Run() const { call_(); }

private:
    std::function<void()> call_;
};

} // namespace

void GuiCalls::Post(std::function<void()> call)
{
    auto* event = new CallEvent(std::move(call));
    Handing(event);
    QCoreApplication::postEvent(this, event); // owns and deletes it from here on
}

bool GuiCalls::event(QEvent* event)
{
    Taking(event);
    if (event->type() != CallEvent::Kind())
        return QObject::event(event);
    static_cast<CallEvent*>(event)->Run();
    return true;
}

} // namespace mediaplayer
