#pragma once
// The player on the desktop's media controls (panels, lock screen, media keys, headsets) through
// MPRIS on the session bus: org.mpris.MediaPlayer2.kavrel, or .kavrel.instance<pid> where another
// instance holds that name. Reads and commands go through the playback's facts and commands; each change of what the
// player interface shows is announced (PropertiesChanged), a settled seek by Seeked. No track list,
// no opening of URIs, no quitting. Without a session bus it does nothing and says nothing.
// Metadata: the title, the file's URL and length, its artist, album, album artist and track number
// where its tags say them (text through DesktopText), and as art only a picture file beside it: an
// embedded cover has no address of its own, and the program writes no file to give it one.
#include "platform/mediaplayer/desktop/Playback.h"
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

namespace mediaplayer {

class MprisPlayer;

class MediaControls final : public QObject {
public:
    // `playback` is observed from now on or later; `window` is the one brought up by Raise.
    MediaControls(Playback& playback, QWidget* window);
    ~MediaControls() override;

    void Raise();

    QString PlaybackStatus() const;
    QVariantMap Metadata() const;
    qlonglong Position() const; // µs
    double Volume() const { return playback_.Volume() / 100.0; } // the engine's 0..100 as 0..1
    double Rate() const { return playback_.Speed(); }
    bool CanPlay() const { return playback_.Path().has_value(); }
    bool CanSeek() const { return playback_.Seekable(); }
    // Each clamped to the engine's range, where a rate of 0 or less pauses, as the interface asks;
    // what is not a number (NaN, infinite) is let go. The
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
    void AnnounceChanges();

    Playback& playback_;
    QPointer<QWidget> window_;
    std::optional<QDBusConnection> bus_;
    QString name_; // the name owned on the bus
    MprisPlayer* player_ = nullptr;
    QVariantMap announced_; // the player's properties as last announced
};

} // namespace mediaplayer
