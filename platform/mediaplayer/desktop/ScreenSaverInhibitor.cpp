#include "platform/mediaplayer/desktop/ScreenSaverInhibitor.h"
#include "platform/mediaplayer/base/ExitRoutines.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/desktop/SessionBus.h"
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <thread>

namespace mediaplayer {
namespace {

constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
constexpr int kAnswerMs = 1000; // a desktop service answers in well under this
using Clock = std::chrono::steady_clock;

QDBusMessage Call(const char* method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor()
{
    // exit() skips destructors. The D-Bus machinery is made first, so that its teardown comes after.
    SessionBus();
    UndoAtExit(this, [this] { ReleaseNow(); });
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    CancelUndoAtExit(this);
    RunGuarded("releasing the screen saver", [&] { ReleaseNow(); });
}

void ScreenSaverInhibitor::Hold(bool hold)
{
    wanted_ = hold;
    if (hold && !cookie_ && !pending_) {
        const auto bus = SessionBus();
        if (!bus)
            return; // no session bus: no screen saver to keep away
        QDBusMessage inhibit = Call("Inhibit");
        inhibit << QStringLiteral("Kavrel") << QStringLiteral("Playing a video");
        pending_ = bus->asyncCall(inhibit, kAnswerMs);
        auto* watcher = new QDBusPendingCallWatcher(*pending_, &replies_);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &replies_, [this](QDBusPendingCallWatcher* w) {
            RunGuarded("keeping the screen saver away", [&] { OnInhibitReply(*w); });
            w->deleteLater();
        });
    } else if (!hold && cookie_) {
        SendUnInhibit(*std::exchange(cookie_, std::nullopt), std::nullopt);
    }
}

void ScreenSaverInhibitor::OnInhibitReply(const QDBusPendingCall& call)
{
    if (!pending_)
        return; // already settled by ReleaseNow
    pending_.reset();
    const QDBusPendingReply<std::uint32_t> reply(call);
    if (reply.isError())
        return; // no screen saver service here
    if (wanted_)
        cookie_ = reply.value();
    else
        SendUnInhibit(reply.value(), std::nullopt); // released before the service answered
}

void ScreenSaverInhibitor::ReleaseNow()
{
    wanted_ = false;
    // The end of the program waits for the service no longer than any step at exit: a bus that no
    // longer answers must not hold the process.
    const Clock::time_point deadline = Clock::now() + kExitStepAllowance;
    if (auto call = std::exchange(pending_, std::nullopt)) {
        // The answer is taken on the bus's own thread, so it is seen here without an event loop.
        while (!call->isFinished() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (call->isFinished()) {
            const QDBusPendingReply<std::uint32_t> reply(*call);
            if (!reply.isError())
                cookie_ = reply.value();
        }
    }
    if (cookie_)
        SendUnInhibit(*std::exchange(cookie_, std::nullopt), deadline);
}

void ScreenSaverInhibitor::SendUnInhibit(std::uint32_t cookie, std::optional<Clock::time_point> waitUntil)
{
    QDBusMessage uninhibit = Call("UnInhibit");
    uninhibit << cookie;
    const auto bus = SessionBus();
    if (!bus)
        return; // the cookie came from a bus that is gone
    const auto left = waitUntil ? std::chrono::ceil<std::chrono::milliseconds>(*waitUntil - Clock::now()).count() : 0;
    if (left > 0)
        bus->call(uninhibit, QDBus::Block, int(left));
    else
        bus->asyncCall(uninhibit, kAnswerMs); // sent all the same
}

} // namespace mediaplayer
