#pragma once
// Keeps the desktop's screen saver away while held, through its standard service on the session
// bus (org.freedesktop.ScreenSaver: Inhibit, UnInhibit). Without a session bus or the service,
// holding does nothing and says nothing. Nothing waits on the service while the program runs; the
// last release, as the holder goes or the process exits, waits for the service so that it is really
// sent, but no longer than a step at exit may take (kExitStepAllowance, base/ExitRoutines.h).
#include <QDBusPendingCall>
#include <QObject>
#include <chrono>
#include <cstdint>
#include <optional>

namespace mediaplayer {

class ScreenSaverInhibitor {
public:
    ScreenSaverInhibitor();
    ~ScreenSaverInhibitor();
    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

    void Hold(bool hold);
    // Sends what is owed and waits for it, within kExitStepAllowance: the inhibition ends before this
    // returns, unless the bus or the service does not answer in that time.
    void ReleaseNow();

private:
    void OnInhibitReply(const QDBusPendingCall& call);
    // Waits for the answer until `waitUntil`, where one is given.
    void SendUnInhibit(std::uint32_t cookie, std::optional<std::chrono::steady_clock::time_point> waitUntil);

    QObject replies_; // receives the service's answers; dropped with the inhibitor
    bool wanted_ = false;
    std::optional<QDBusPendingCall> pending_; // an Inhibit not answered yet
    std::optional<std::uint32_t> cookie_;     // the service's name for our inhibition
};

} // namespace mediaplayer
