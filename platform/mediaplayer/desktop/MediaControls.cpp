#include "platform/mediaplayer/desktop/MediaControls.h"
#include "platform/mediaplayer/desktop/DesktopText.h"
#include "platform/mediaplayer/desktop/FileUrl.h"
#include "platform/mediaplayer/desktop/MprisInterfaces.h"
#include "platform/mediaplayer/desktop/SessionBus.h"
#include "platform/mediaplayer/engine/NoThrow.h"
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

MediaControls::MediaControls(Playback& playback, QWidget* window) : playback_(playback), window_(window)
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
    playback_.Watch([this](Playback::Fact fact) {
        if (fact == Playback::Fact::Seeked)
            RunGuarded("announcing a seek", [&] { emit player_->Seeked(Position()); });
        else
            AnnounceChanges();
    });
}

MediaControls::~MediaControls()
{
    if (!bus_)
        return;
    if (!name_.isEmpty())
        bus_->unregisterService(name_);
    bus_->unregisterObject(kPath);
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

QString MediaControls::PlaybackStatus() const
{
    if (playback_.Stopped())
        return QStringLiteral("Stopped");
    return playback_.Paused() ? QStringLiteral("Paused") : QStringLiteral("Playing");
}

QDBusObjectPath MediaControls::TrackId() const
{
    return QDBusObjectPath(QStringLiteral("/org/kavrel/Kavrel/Track/%1").arg(playback_.Track()));
}

QVariantMap MediaControls::Metadata() const
{
    const auto& path = playback_.Path();
    if (!path)
        return {};
    const auto& title = playback_.Title();
    QVariantMap metadata{
        {"mpris:trackid", QVariant::fromValue(TrackId())},
        {"xesam:title", title ? DesktopText(*title) : QString()},
        {"xesam:url", FileUrl(*path)},
    };
    if (const auto& duration = playback_.Duration())
        metadata.insert("mpris:length", qlonglong(*duration * 1e6));
    if (const auto& cover = playback_.Cover())
        metadata.insert("mpris:artUrl", FileUrl(*cover));
    if (const auto& artist = playback_.Artist())
        metadata.insert("xesam:artist", QStringList{DesktopText(*artist)});
    if (const auto& albumArtist = playback_.AlbumArtist())
        metadata.insert("xesam:albumArtist", QStringList{DesktopText(*albumArtist)});
    if (const auto& album = playback_.Album())
        metadata.insert("xesam:album", DesktopText(*album));
    if (const auto number = TrackNumber(playback_.TrackTag()))
        metadata.insert("xesam:trackNumber", *number);
    return metadata;
}

qlonglong MediaControls::Position() const { return qlonglong(playback_.Position().value_or(0) * 1e6); }

void MediaControls::SetVolume(double volume)
{
    if (std::isfinite(volume))
        playback_.SetVolume(std::clamp(volume, 0.0, Playback::kMaximumVolume / 100.0) * 100.0);
}

void MediaControls::SetRate(double rate)
{
    if (!std::isfinite(rate))
        return;
    if (rate <= 0)
        Pause();
    else
        playback_.SetSpeed(rate);
}

void MediaControls::Play() { playback_.Play(); }
void MediaControls::Pause() { playback_.Pause(); }
void MediaControls::PlayPause() { playback_.TogglePause(); }
void MediaControls::Stop() { playback_.Stop(); }
void MediaControls::Seek(qlonglong offset) { playback_.SeekBy(double(offset) / 1e6); }

void MediaControls::SetPosition(const QDBusObjectPath& track, qlonglong position)
{
    // Meant for a track no longer playing, or outside it: the interface says to do nothing.
    const auto& duration = playback_.Duration();
    if (!playback_.Path() || track != TrackId() || position < 0 || (duration && position > qlonglong(*duration * 1e6)))
        return;
    playback_.SeekTo(double(position) / 1e6);
}

} // namespace mediaplayer
