#pragma once
// The player on the desktop's media controls (panels, lock screen, media keys, headsets) through
// MPRIS on the session bus: org.mpris.MediaPlayer2.kavrel, or .kavrel.instance<pid> where another
// instance holds that name. Reads and commands go through the engine; each change of what the
// player interface shows is announced (PropertiesChanged), a settled seek by Seeked. No track list,
// no opening of URIs, no quitting. Without a session bus it does nothing and says nothing.
// Metadata: the title, the file's URL and length, its artist, album, album artist and track number
// where its tags say them (text through DesktopText), and as art only a picture file beside it: an
// embedded cover has no address of its own, and the program writes no file to give it one.
#include "engine/Engine.h"
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

namespace mediaplayer {

class MprisPlayer;

class MediaControls final : public QObject {
public:
    static constexpr double kMinimumRate = 0.01; // the engine's speed range
    static constexpr double kMaximumRate = 100.0;
    static constexpr double kMaximumVolume = 1.3; // the engine's own cap (volume-max: 130 %)

    // The engine has started; `window` is the one brought up by Raise, `stop` the player's Stop,
    // which keeps the file (ShowStopped tells when it is stopped).
    MediaControls(Engine& engine, QWidget* window, std::function<void()> stop);
    ~MediaControls() override;

    void Raise();
    void ShowStopped(bool stopped);

    QString PlaybackStatus() const;
    QVariantMap Metadata() const;
    qlonglong Position() const; // µs
    double Volume() const { return volume_ / 100.0; } // the engine's 0..100 as 0..1
    double Rate() const { return speed_; }
    bool CanPlay() const { return path_.has_value(); }
    bool CanSeek() const { return seekable_; }
    // Each clamped to its range (0 … kMaximumVolume; kMinimumRate … kMaximumRate, where a rate of 0
    // or less pauses, as the interface asks); what is not a number (NaN, infinite) is let go. The
    // toolkit answers a property's write itself, with success: it has no way to refuse one.
    void SetVolume(double volume);
    void SetRate(double rate);

    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Seek(qlonglong offset);                                    // µs from the current position
    void SetPosition(const QDBusObjectPath& track, qlonglong position); // µs; only on the current track

private:
    QDBusObjectPath TrackId() const;
    void Watch();
    void AnnounceChanges();
    void PostSeconds(const char* how, qlonglong microseconds);

    Engine& engine_;
    QPointer<QWidget> window_;
    std::function<void()> stop_;
    std::optional<QDBusConnection> bus_;
    QString name_; // the name owned on the bus
    MprisPlayer* player_ = nullptr;
    QVariantMap announced_; // the player's properties as last announced

    bool paused_ = false;
    bool idle_ = true;
    bool stopped_ = false;
    bool seekable_ = false;
    double volume_ = 100.0;
    double speed_ = 1.0;
    std::optional<double> duration_;
    std::optional<std::string> path_, title_, cover_;
    std::optional<std::string> artist_, album_, albumArtist_, trackTag_; // the file's tags, where present
    unsigned track_ = 0; // counts the files played, for the track id
};

} // namespace mediaplayer
