#pragma once
// Keeps the desktop's screen saver away while held, through its standard service on the session
// bus (org.freedesktop.ScreenSaver: Inhibit, UnInhibit). Without a session bus or the service,
// holding does nothing and says nothing. Nothing waits on the service while the program runs; the
// last release, as the holder goes or the process exits, waits briefly so that it is really sent.
#include <QDBusPendingCall>
#include <QObject>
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
    // Sends what is owed and waits for it: the inhibition ends before this returns.
    void ReleaseNow();

private:
    void OnInhibitReply(const QDBusPendingCall& call);
    void SendUnInhibit(std::uint32_t cookie, bool wait);

    QObject replies_; // receives the service's answers; dropped with the inhibitor
    bool wanted_ = false;
    std::optional<QDBusPendingCall> pending_; // an Inhibit not answered yet
    std::optional<std::uint32_t> cookie_;     // the service's name for our inhibition
};

} // namespace mediaplayer
