#include "desktop/Playback.h"
#include "engine/EngineNames.h"
#include <algorithm>
#include <charconv>
#include <cmath>

namespace mediaplayer {
namespace {

// Locale-free, as the engine reads numbers.
std::string Number(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

} // namespace

void Playback::Observe()
{
    const auto flag = [&](const char* name, bool& value, Fact fact) {
        engine_.ObserveFlag(name, [this, &value, fact](bool now) {
            value = now;
            Changed(fact);
        });
    };
    flag(property::kPause, paused_, Fact::Paused);
    flag(property::kIdleActive, idle_, Fact::Idle);
    flag(property::kSeekable, seekable_, Fact::Seekable);
    flag(property::kMute, muted_, Fact::Muted);
    flag(property::kFullScreen, fullScreen_, Fact::FullScreen);
    const auto number = [&](const char* name, double& value, Fact fact) {
        engine_.ObserveNumber(name, [this, &value, fact](std::optional<double> now) {
            if (now)
                value = *now;
            Changed(fact);
        });
    };
    number(property::kVolume, volume_, Fact::Volume);
    number(property::kSpeed, speed_, Fact::Speed);
    engine_.ObserveNumber(property::kDuration, [this](std::optional<double> now) {
        duration_ = now;
        Changed(Fact::Duration);
    });
    engine_.ObserveText(property::kPath, [this](std::optional<std::string> now) {
        if (now)
            ++track_;
        path_ = std::move(now);
        Changed(Fact::File);
    });
    const auto text = [&](const char* name, std::optional<std::string>& value, Fact fact) {
        engine_.ObserveText(name, [this, &value, fact](std::optional<std::string> now) {
            value = std::move(now);
            Changed(fact);
        });
    };
    text(property::kMediaTitle, title_, Fact::Title);
    text(property::kArtist, artist_, Fact::Tags);
    text(property::kAlbum, album_, Fact::Tags);
    text(property::kAlbumArtist, albumArtist_, Fact::Tags);
    text(property::kTrackTag, trackTag_, Fact::Tags);
    // The engine's own cover art: a picture file beside the sound file, shown as its video track.
    text(property::kVideoFile, cover_, Fact::Cover);
    engine_.ObserveSeeks([this] { Changed(Fact::Seeked); });
}

void Playback::Changed(Fact fact)
{
    for (const auto& changed : watchers_)
        changed(fact);
}

std::optional<double> Playback::Position() const
{
    const auto seconds = engine_.Property(property::kTimePos);
    double value = 0;
    if (!seconds || std::from_chars(seconds->data(), seconds->data() + seconds->size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

void Playback::Play() { engine_.Post({command::kSet, property::kPause, "no"}); }
void Playback::Pause() { engine_.Post({command::kSet, property::kPause, "yes"}); }
void Playback::TogglePause() { engine_.Post({command::kCycle, property::kPause}); }
void Playback::Stop()
{
    if (stop_)
        stop_();
}

void Playback::ShowStopped(bool stopped)
{
    stopped_ = stopped;
    Changed(Fact::Stopped);
}

void Playback::SeekTo(double seconds)
{
    if (!path_ || !std::isfinite(seconds))
        return;
    seconds = std::max(seconds, 0.0);
    if (duration_)
        seconds = std::min(seconds, *duration_);
    const std::string to = Number(seconds);
    engine_.Post({command::kSeek, to.c_str(), command::kAbsolute});
}

void Playback::SeekBy(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    const std::string by = Number(seconds);
    engine_.Post({command::kSeek, by.c_str(), command::kRelative});
}

void Playback::SetVolume(double percent)
{
    if (std::isfinite(percent))
        engine_.SetProperty(property::kVolume, Number(std::clamp(percent, 0.0, kMaximumVolume)));
}

void Playback::SetSpeed(double speed)
{
    if (std::isfinite(speed))
        engine_.SetProperty(property::kSpeed, Number(std::clamp(speed, kMinimumSpeed, kMaximumSpeed)));
}

void Playback::SetMuted(bool muted) { engine_.SetProperty(property::kMute, muted ? "yes" : "no"); }
void Playback::SetFullScreen(bool fullScreen) { engine_.SetProperty(property::kFullScreen, fullScreen ? "yes" : "no"); }

} // namespace mediaplayer
