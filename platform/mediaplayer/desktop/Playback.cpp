#include "platform/mediaplayer/desktop/Playback.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "platform/mediaplayer/engine/EngineValues.h"
#include <algorithm>
#include <cmath>

namespace mediaplayer {

void Playback::Observe()
{
    const auto follow = [this](const char* name, auto& value, Fact fact) {
        engine_.Follow(name, value, [this, fact] { Changed(fact); });
    };
    follow(property::kPause, paused_, Fact::Paused);
    follow(property::kIdleActive, idle_, Fact::Idle);
    follow(property::kSeekable, seekable_, Fact::Seekable);
    follow(property::kMute, muted_, Fact::Muted);
    follow(property::kFullScreen, fullScreen_, Fact::FullScreen);
    follow(property::kVolume, volume_, Fact::Volume);
    follow(property::kSpeed, speed_, Fact::Speed);
    follow(property::kDuration, duration_, Fact::Duration);
    engine_.ObserveText(property::kPath, [this](std::optional<std::string> now) {
        if (now)
            ++track_;
        path_ = std::move(now);
        Changed(Fact::File);
    });
    follow(property::kMediaTitle, title_, Fact::Title);
    follow(property::kArtist, artist_, Fact::Tags);
    follow(property::kAlbum, album_, Fact::Tags);
    follow(property::kAlbumArtist, albumArtist_, Fact::Tags);
    follow(property::kTrackTag, trackTag_, Fact::Tags);
    // The engine's own cover art: a picture file beside the sound file, shown as its video track.
    follow(property::kVideoFile, cover_, Fact::Cover);
    engine_.ObserveSeeks([this] { Changed(Fact::Seeked); });
}

void Playback::Changed(Fact fact)
{
    for (const auto& changed : watchers_)
        changed(fact);
}

std::optional<double> Playback::Position() const { return NumberFrom<double>(engine_.Property(property::kTimePos)); }

std::optional<Playback::Chapter> Playback::CurrentChapter() const
{
    const auto index = NumberFrom<long long>(engine_.Property(property::kChapter));
    if (!index || *index < 0)
        return std::nullopt;
    const std::string title = std::string(property::kChapterList) + "/" + std::to_string(*index) + "/title";
    return Chapter{*index + 1, engine_.Property(title.c_str()).value_or("")};
}

void Playback::Play() { engine_.Post({command::kSet, property::kPause, "no"}); }
void Playback::Pause() { engine_.Post({command::kSet, property::kPause, "yes"}); }
void Playback::TogglePause() { engine_.Post({command::kCycle, property::kPause}); }
void Playback::Stop()
{
    if (stop_)
        stop_();
}

void Playback::ShowStopped(bool stopped, bool atEnd)
{
    stopped_ = stopped;
    ended_ = stopped && atEnd;
    Changed(Fact::Stopped);
}

void Playback::SeekTo(double seconds)
{
    if (!path_ || !std::isfinite(seconds))
        return;
    seconds = std::max(seconds, 0.0);
    if (duration_)
        seconds = std::min(seconds, *duration_);
    const std::string to = NumberValue(seconds);
    engine_.Post({command::kSeek, to.c_str(), command::kAbsolute});
}

void Playback::SeekBy(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    const std::string by = NumberValue(seconds);
    engine_.Post({command::kSeek, by.c_str(), command::kRelative});
}

void Playback::SetVolume(double percent)
{
    if (std::isfinite(percent))
        engine_.SetProperty(property::kVolume, NumberValue(std::clamp(percent, 0.0, kMaximumVolume)));
}

void Playback::SetSpeed(double speed)
{
    if (std::isfinite(speed))
        engine_.SetProperty(property::kSpeed, NumberValue(std::clamp(speed, kMinimumSpeed, kMaximumSpeed)));
}

void Playback::SetMuted(bool muted) { engine_.SetProperty(property::kMute, FlagValue(muted)); }
void Playback::SetFullScreen(bool fullScreen) { engine_.SetProperty(property::kFullScreen, FlagValue(fullScreen)); }

} // namespace mediaplayer
