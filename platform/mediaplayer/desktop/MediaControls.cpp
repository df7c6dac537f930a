#include "platform/mediaplayer/desktop/MediaControls.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/desktop/DesktopText.h"
#include "platform/mediaplayer/desktop/FileUrl.h"
#include "platform/mediaplayer/desktop/MprisInterfaces.h"
#include "platform/mediaplayer/desktop/SessionBus.h"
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
constexpr const char* kBusService = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";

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
    shown_ = Now();
    served_ = new QObject;
    new MprisApplication(served_, *this);
    new MprisPlayer(served_, *this);
    served_->moveToThread(&thread_);
    thread_.start();
    if (!bus_->registerObject(kPath, served_)) {
        StopServing();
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
            RunGuarded("announcing a seek", [&] { AnnounceSeek(); });
        else
            AnnounceChanges();
    });
}

MediaControls::~MediaControls()
{
    if (!bus_)
        return;
    bus_->unregisterObject(kPath);
    StopServing();
    // Not QDBusConnection::unregisterService, which waits for the bus's answer: one that no longer
    // answers held the program's end for the bus's default timeout (25 s). Sent without waiting, the
    // release still comes ahead of anything this connection asks later, a new owner of the name too.
    if (!name_.isEmpty()) {
        QDBusMessage release = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, "ReleaseName");
        release << name_;
        bus_->send(release);
    }
}

void MediaControls::StopServing()
{
    // Gone on its own thread, where the toolkit's relay of its interfaces wants it; the thread's end
    // carries out what is left to delete.
    served_->deleteLater();
    thread_.quit();
    thread_.wait();
}

QVariantMap MediaControls::Now() const
{
    return {
        {"PlaybackStatus", playback_.Stopped() ? QStringLiteral("Stopped")
                           : playback_.Paused() ? QStringLiteral("Paused") : QStringLiteral("Playing")},
        {"Metadata", TrackMetadata()},
        {"Volume", playback_.Volume() / 100.0},
        {"Rate", playback_.Speed()},
        {"CanPlay", playback_.Path().has_value()},
        {"CanPause", playback_.Path().has_value()},
        {"CanSeek", playback_.Seekable()},
    };
}

void MediaControls::AnnounceChanges()
{
    const QVariantMap now = Now();
    QVariantMap changed;
    {
        const std::lock_guard lock(shownLock_);
        for (auto it = now.begin(); it != now.end(); ++it)
            if (shown_.value(it.key()) != it.value())
                changed.insert(it.key(), it.value());
        shown_ = now;
    }
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    signal << QString(kPlayerInterface) << changed << QStringList();
    bus_->send(signal);
}

void MediaControls::AnnounceSeek()
{
    // Sent from here: the toolkit relays an interface's own signals only from the thread it lives on.
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kPlayerInterface, "Seeked");
    signal << Position();
    bus_->send(signal);
}

QVariant MediaControls::Shown(const char* name) const
{
    const std::lock_guard lock(shownLock_);
    return shown_.value(name);
}

void MediaControls::OnGuiThread(const char* what, std::function<void()> act)
{
    QMetaObject::invokeMethod(this, [what, act = std::move(act)] { RunGuarded(what, act); }, Qt::QueuedConnection);
}

void MediaControls::Raise()
{
    OnGuiThread("raising the window", [this] {
        if (!window_)
            return;
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
        window_->show();
        window_->raise();
        window_->activateWindow();
    });
}

QString MediaControls::PlaybackStatus() const { return Shown("PlaybackStatus").toString(); }
QVariantMap MediaControls::Metadata() const { return Shown("Metadata").toMap(); }
double MediaControls::Volume() const { return Shown("Volume").toDouble(); }
double MediaControls::Rate() const { return Shown("Rate").toDouble(); }
bool MediaControls::CanPlay() const { return Shown("CanPlay").toBool(); }
bool MediaControls::CanSeek() const { return Shown("CanSeek").toBool(); }

QDBusObjectPath MediaControls::TrackId() const
{
    return QDBusObjectPath(QStringLiteral("/org/kavrel/Kavrel/Track/%1").arg(playback_.Track()));
}

QVariantMap MediaControls::TrackMetadata() const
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
    OnGuiThread("setting the volume", [this, volume] {
        if (std::isfinite(volume))
            playback_.SetVolume(std::clamp(volume, 0.0, Playback::kMaximumVolume / 100.0) * 100.0);
    });
}

void MediaControls::SetRate(double rate)
{
    OnGuiThread("setting the speed", [this, rate] {
        if (!std::isfinite(rate))
            return;
        if (rate <= 0)
            playback_.Pause();
        else
            playback_.SetSpeed(rate);
    });
}

void MediaControls::Play() { OnGuiThread("playing", [this] { playback_.Play(); }); }
void MediaControls::Pause() { OnGuiThread("pausing", [this] { playback_.Pause(); }); }
void MediaControls::PlayPause() { OnGuiThread("playing or pausing", [this] { playback_.TogglePause(); }); }
void MediaControls::Stop() { OnGuiThread("stopping", [this] { playback_.Stop(); }); }
void MediaControls::Seek(qlonglong offset)
{
    OnGuiThread("seeking", [this, offset] { playback_.SeekBy(double(offset) / 1e6); });
}

void MediaControls::SetPosition(const QDBusObjectPath& track, qlonglong position)
{
    OnGuiThread("setting the position", [this, track, position] {
        // Meant for a track no longer playing, or outside it: the interface says to do nothing.
        const auto& duration = playback_.Duration();
        if (!playback_.Path() || track != TrackId() || position < 0 || (duration && position > qlonglong(*duration * 1e6)))
            return;
        playback_.SeekTo(double(position) / 1e6);
    });
}

} // namespace mediaplayer
