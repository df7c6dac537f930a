#include "platform/mediaplayer/desktop/MprisInterfaces.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/desktop/MediaControls.h"
#include "platform/mediaplayer/desktop/SessionBus.h"
#include <QDBusError>

namespace mediaplayer {

MprisApplication::MprisApplication(QObject* served, MediaControls& controls) : QDBusAbstractAdaptor(served), controls_(controls) {}

QString MprisApplication::Identity() const { return QStringLiteral("Kavrel"); }
QString MprisApplication::DesktopEntry() const { return QStringLiteral(KAVREL_APP_ID); }
void MprisApplication::Raise() { RunGuarded("raising the window", [&] { controls_.Raise(); }); }

MprisPlayer::MprisPlayer(QObject* served, MediaControls& controls) : QDBusAbstractAdaptor(served), controls_(controls) {}

QString MprisPlayer::PlaybackStatus() const
{
    return ReadGuarded("reading the playback status", [&] { return controls_.PlaybackStatus(); });
}

QVariantMap MprisPlayer::Metadata() const
{
    return ReadGuarded("reading the track's details", [&] { return controls_.Metadata(); });
}

qlonglong MprisPlayer::Position() const
{
    return ReadGuarded("reading the position", [&] { return controls_.Position(); });
}

double MprisPlayer::Volume() const { return controls_.Volume(); }
void MprisPlayer::SetVolume(double volume) { RunGuarded("setting the volume", [&] { controls_.SetVolume(volume); }); }
double MprisPlayer::Rate() const { return controls_.Rate(); }
void MprisPlayer::SetRate(double rate) { RunGuarded("setting the speed", [&] { controls_.SetRate(rate); }); }
double MprisPlayer::MinimumRate() const { return Playback::kMinimumSpeed; }
double MprisPlayer::MaximumRate() const { return Playback::kMaximumSpeed; }
bool MprisPlayer::CanPlay() const { return controls_.CanPlay(); }
bool MprisPlayer::CanSeek() const { return controls_.CanSeek(); }

void MprisPlayer::Pause() { RunGuarded("pausing", [&] { controls_.Pause(); }); }
void MprisPlayer::PlayPause() { RunGuarded("playing or pausing", [&] { controls_.PlayPause(); }); }
void MprisPlayer::Stop() { RunGuarded("stopping", [&] { controls_.Stop(); }); }
void MprisPlayer::Play() { RunGuarded("playing", [&] { controls_.Play(); }); }
void MprisPlayer::Seek(qlonglong Offset) { RunGuarded("seeking", [&] { controls_.Seek(Offset); }); }

void MprisPlayer::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    RunGuarded("setting the position", [&] { controls_.SetPosition(TrackId, Position); });
}

void MprisPlayer::OpenUri(const QString&, const QDBusMessage& message)
{
    RunGuarded("refusing to open a URI", [&] {
        message.setDelayedReply(true);
        if (const auto bus = SessionBus())
            bus->send(message.createErrorReply(QDBusError::NotSupported, QStringLiteral("Kavrel opens no URIs")));
    });
}

} // namespace mediaplayer
