#include "desktop/MediaControls.h"
#include "desktop/DesktopText.h"
#include "desktop/FileUrl.h"
#include "desktop/MprisInterfaces.h"
#include "desktop/SessionBus.h"
#include "engine/NoThrow.h"
#include <QCoreApplication>
#include <QDBusMessage>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace mediaplayer {
namespace {

constexpr const char* kName = "org.mpris.MediaPlayer2.kavrel";
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// Locale-free, as the engine reads numbers.
std::string Number(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A track tag's number: "3" or "3/12" is 3. Nothing for a tag that does not start with a number
// that fits, or for 0.
std::optional<int> TrackNumber(const std::optional<std::string>& tag)
{
    int number = 0;
    if (!tag || std::from_chars(tag->data(), tag->data() + tag->size(), number).ec != std::errc() || number <= 0)
        return std::nullopt;
    return number;
}

} // namespace

MediaControls::MediaControls(Engine& engine, QWidget* window, std::function<void()> stop)
    : engine_(engine), window_(window), stop_(std::move(stop))
{
    bus_ = SessionBus();
    if (!bus_)
        return;
    new MprisApplication(this);
    player_ = new MprisPlayer(this);
    if (!bus_->registerObject(kPath, this)) {
        bus_.reset();
        return;
    }
    // A second instance takes a name of its own, as the interface asks, without a word.
    name_ = kName;
    if (!bus_->registerService(name_)) {
        name_ += QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
        if (!bus_->registerService(name_))
            name_.clear();
    }
    Watch();
}

MediaControls::~MediaControls()
{
    if (!bus_)
        return;
    if (!name_.isEmpty())
        bus_->unregisterService(name_);
    bus_->unregisterObject(kPath);
}

void MediaControls::Watch()
{
    const auto flag = [&](const char* name, bool& value) {
        engine_.ObserveFlag(name, [this, &value](bool now) {
            value = now;
            AnnounceChanges();
        });
    };
    flag("pause", paused_);
    flag("idle-active", idle_);
    flag("seekable", seekable_);
    const auto number = [&](const char* name, double& value) {
        engine_.ObserveNumber(name, [this, &value](std::optional<double> now) {
            if (now)
                value = *now;
            AnnounceChanges();
        });
    };
    number("volume", volume_);
    number("speed", speed_);
    engine_.ObserveNumber("duration", [this](std::optional<double> now) {
        duration_ = now;
        AnnounceChanges();
    });
    engine_.ObserveText("path", [this](std::optional<std::string> now) {
        if (now)
            ++track_; // a new file, even the same one again
        path_ = std::move(now);
        AnnounceChanges();
    });
    const auto text = [&](const char* name, std::optional<std::string>& value) {
        engine_.ObserveText(name, [this, &value](std::optional<std::string> now) {
            value = std::move(now);
            AnnounceChanges();
        });
    };
    text("media-title", title_);
    // The engine finds tags by name in any case: ID3's, Matroska's and Vorbis comments alike.
    text("metadata/by-key/artist", artist_);
    text("metadata/by-key/album", album_);
    text("metadata/by-key/album_artist", albumArtist_);
    text("metadata/by-key/track", trackTag_);
    // The engine's own cover art: a picture file beside the sound file, shown as its video track.
    text("current-tracks/video/external-filename", cover_);
    engine_.ObserveSeeks([this] {
        RunGuarded("announcing a seek", [&] { emit player_->Seeked(Position()); });
    });
}

void MediaControls::AnnounceChanges()
{
    const QVariantMap now{
        {"PlaybackStatus", PlaybackStatus()},
        {"Metadata", Metadata()},
        {"Volume", Volume()},
        {"Rate", Rate()},
        {"CanPlay", CanPlay()},
        {"CanPause", CanPlay()},
        {"CanSeek", CanSeek()},
    };
    QVariantMap changed;
    for (auto it = now.begin(); it != now.end(); ++it)
        if (announced_.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    announced_ = now;
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    signal << QString(kPlayerInterface) << changed << QStringList();
    bus_->send(signal);
}

void MediaControls::Raise()
{
    if (!window_)
        return;
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void MediaControls::ShowStopped(bool stopped)
{
    stopped_ = stopped;
    if (bus_)
        AnnounceChanges();
}

QString MediaControls::PlaybackStatus() const
{
    if (idle_ || !path_ || stopped_)
        return QStringLiteral("Stopped");
    return paused_ ? QStringLiteral("Paused") : QStringLiteral("Playing");
}

QDBusObjectPath MediaControls::TrackId() const
{
    return QDBusObjectPath(QStringLiteral("/org/kavrel/Kavrel/Track/%1").arg(track_));
}

QVariantMap MediaControls::Metadata() const
{
    if (!path_)
        return {};
    QVariantMap metadata{
        {"mpris:trackid", QVariant::fromValue(TrackId())},
        {"xesam:title", title_ ? DesktopText(*title_) : QString()},
        {"xesam:url", FileUrl(*path_)},
    };
    if (duration_)
        metadata.insert("mpris:length", qlonglong(*duration_ * 1e6));
    if (cover_)
        metadata.insert("mpris:artUrl", FileUrl(*cover_));
    if (artist_)
        metadata.insert("xesam:artist", QStringList{DesktopText(*artist_)});
    if (albumArtist_)
        metadata.insert("xesam:albumArtist", QStringList{DesktopText(*albumArtist_)});
    if (album_)
        metadata.insert("xesam:album", DesktopText(*album_));
    if (const auto number = TrackNumber(trackTag_))
        metadata.insert("xesam:trackNumber", *number);
    return metadata;
}

qlonglong MediaControls::Position() const
{
    const auto seconds = engine_.Property("time-pos");
    double value = 0;
    if (!seconds || std::from_chars(seconds->data(), seconds->data() + seconds->size(), value).ec != std::errc())
        return 0;
    return qlonglong(value * 1e6);
}

void MediaControls::SetVolume(double volume)
{
    if (std::isfinite(volume))
        engine_.SetProperty("volume", Number(std::clamp(volume, 0.0, kMaximumVolume) * 100.0));
}

void MediaControls::SetRate(double rate)
{
    if (!std::isfinite(rate))
        return;
    if (rate <= 0)
        Pause();
    else
        engine_.SetProperty("speed", Number(std::clamp(rate, kMinimumRate, kMaximumRate)));
}

void MediaControls::Play() { engine_.Post({"set", "pause", "no"}); }
void MediaControls::Pause() { engine_.Post({"set", "pause", "yes"}); }
void MediaControls::PlayPause() { engine_.Post({"cycle", "pause"}); }
void MediaControls::Stop() { stop_(); }
void MediaControls::Seek(qlonglong offset) { PostSeconds("relative", offset); }

void MediaControls::SetPosition(const QDBusObjectPath& track, qlonglong position)
{
    // Meant for a track no longer playing, or outside it: the interface says to do nothing.
    if (!path_ || track != TrackId() || position < 0 || (duration_ && position > qlonglong(*duration_ * 1e6)))
        return;
    PostSeconds("absolute", position);
}

void MediaControls::PostSeconds(const char* how, qlonglong microseconds)
{
    const std::string seconds = Number(double(microseconds) / 1e6);
    engine_.Post({"seek", seconds.c_str(), how});
}

} // namespace mediaplayer
