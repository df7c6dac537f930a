#include "platform/mediaplayer/control/Announcements.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/control/AccessibleTexts.h"
#include <chrono>
#include <cmath>

namespace mediaplayer {
namespace {

// Longer than the desktop's key repeat (25 a second) and the engine's answer to a command, short
// enough to follow the key at once.
constexpr auto kSettle = std::chrono::milliseconds(300);
constexpr int kLengthWaits = 5;

} // namespace

Announcements::Announcements(const Playback& playback, std::function<void(const QString&)> speak)
    : playback_(playback), speak_(std::move(speak))
{
    settled_.setSingleShot(true);
    settled_.setInterval(kSettle);
    QObject::connect(&settled_, &QTimer::timeout, [this] { RunGuarded("telling what happened", [&] { Tell(); }); });
}

template <typename Value> void Announcements::Compare(std::optional<Value>& known, Value now, Part part)
{
    if (std::exchange(known, now).value_or(now) != now)
        Gather(part);
}

void Announcements::Changed(Playback::Fact fact)
{
    switch (fact) {
    case Playback::Fact::File:
    case Playback::Fact::Idle: {
        const bool loaded = playback_.Path().has_value();
        const bool wasLoaded = std::exchange(loaded_, loaded).value_or(false);
        if (loaded && playback_.Track() != std::exchange(track_, playback_.Track())) {
            failed_ = false;
            pending_ = 0;
            lengthWaits_ = 0;
            Gather(kOpened);
        } else if (wasLoaded && !loaded && !failed_) {
            pending_ = 0;
            Gather(kClosed);
        }
        break;
    }
    case Playback::Fact::Paused:
        Compare(paused_, playback_.Paused(), kState);
        break;
    case Playback::Fact::Stopped: // told only as it changes
        Gather(kState);
        break;
    case Playback::Fact::Seeked:
        Gather(kPosition);
        break;
    case Playback::Fact::Volume:
        Compare(volume_, std::llround(playback_.Volume()), kVolume);
        break;
    case Playback::Fact::Muted:
        Compare(muted_, playback_.Muted(), kMute);
        break;
    case Playback::Fact::FullScreen:
        Compare(fullScreen_, playback_.FullScreen(), kFullScreen);
        break;
    case Playback::Fact::Duration:
    case Playback::Fact::Title:
        if (pending_ & kOpened)
            Gather(kOpened); // told with its name and length
        break;
    case Playback::Fact::Seekable:
    case Playback::Fact::Speed:
    case Playback::Fact::Cover:
    case Playback::Fact::Tags:
        break;
    }
}

void Announcements::Failed(const std::string& reason)
{
    if (reason.empty())
        return;
    failed_ = true;
    pending_ = 0;
    settled_.stop();
    speak_(FailureText(reason));
}

void Announcements::Said(const QString& words)
{
    said_ = words;
    Gather(kSaid);
}

void Announcements::Gather(unsigned parts)
{
    pending_ |= parts;
    settled_.start(); // again: a key still held keeps it waiting
}

void Announcements::Tell()
{
    const unsigned parts = std::exchange(pending_, 0);
    if (parts & kOpened) {
        // The length comes a little after the file; told without it only if it does not come.
        if (playback_.Path() && !playback_.Duration() && ++lengthWaits_ < kLengthWaits)
            Gather(kOpened);
        else if (playback_.Path())
            speak_(OpenedText(playback_));
        return;
    }
    if (parts & kClosed) {
        speak_(kClosedText);
        return;
    }
    QStringList words;
    if (parts & kState)
        words << StateText(playback_);
    else if (parts & kPosition && playback_.Path())
        words << PositionText(playback_);
    if (parts & kVolume)
        words << VolumeText(playback_);
    if (parts & kMute)
        words << MuteText(playback_);
    if (parts & kFullScreen)
        words << FullScreenText(playback_);
    if (parts & kSaid)
        words << said_;
    if (!words.isEmpty())
        speak_(words.join(QStringLiteral(". ")));
}

} // namespace mediaplayer
