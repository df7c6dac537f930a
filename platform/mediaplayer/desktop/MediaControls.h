#pragma once
// The player on the desktop's media controls (panels, lock screen, media keys, headsets) through
// MPRIS on the session bus: org.mpris.MediaPlayer2.kavrel, or .kavrel.instance<pid> where another
// instance holds that name. Reads and commands go through the playback's facts and commands; each change of what the
// player interface shows is announced (PropertiesChanged), a settled seek by Seeked. No track list,
// no opening of URIs, no quitting. Without a session bus it does nothing and says nothing.
// The bus is answered on a thread of its own (BusCallsThread): a read gets the player as last
// announced, or the engine's position; a command is carried out on the GUI thread, in order. Going,
// it lets go of its name without waiting for the bus, which may no longer answer.
// Metadata: the title, the file's URL and length, its artist, album, album artist and track number
// where its tags say them (text through DesktopText), and as art only a picture file beside it: an
// embedded cover has no address of its own, and the program writes no file to give it one.
#include "platform/mediaplayer/desktop/BusCallsThread.h"
#include "platform/mediaplayer/desktop/Playback.h"
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <mutex>
#include <optional>

namespace mediaplayer {

class MediaControls final : public QObject {
public:
    // `playback` is observed from now on or later; `window` is the one brought up by Raise. On the
    // GUI thread, as is the destructor.
    MediaControls(Playback& playback, QWidget* window);
    ~MediaControls() override;

    // From any thread.
    QString PlaybackStatus() const;
    QVariantMap Metadata() const;
    qlonglong Position() const; // µs
    double Volume() const; // the engine's 0..100 as 0..1
    double Rate() const;
    bool CanPlay() const;
    bool CanSeek() const;

    // From any thread, each done on the GUI thread later. Volume and rate are clamped to the
    // engine's range, where a rate of 0 or less pauses, as the interface asks; what is not a number
    // (NaN, infinite) is let go. The toolkit answers a property's write itself, with success: it
    // has no way to refuse one.
    void Raise();
    void SetVolume(double volume);
    void SetRate(double rate);
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Seek(qlonglong offset);                                    // µs from the current position
    void SetPosition(const QDBusObjectPath& track, qlonglong position); // µs; only on the current track

private:
    // On the GUI thread.
    QVariantMap Now() const; // the player's properties, as the bus reads them
    void AnnounceChanges();
    void AnnounceSeek();
    void StopServing();
    QDBusObjectPath TrackId() const;
    QVariantMap TrackMetadata() const;
    void OnGuiThread(const char* what, std::function<void()> act);
    QVariant Shown(const char* name) const;

    Playback& playback_;
    QPointer<QWidget> window_;
    std::optional<QDBusConnection> bus_;
    QString name_; // the name owned on the bus
    BusCallsThread thread_;
    QObject* served_ = nullptr; // registered on the bus, on thread_, with the two interfaces as its children
    mutable std::mutex shownLock_;
    QVariantMap shown_; // Now() as last announced
};

} // namespace mediaplayer
