#include "desktop/Playback.h"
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
    flag("pause", paused_, Fact::Paused);
    flag("idle-active", idle_, Fact::Idle);
    flag("seekable", seekable_, Fact::Seekable);
    flag("mute", muted_, Fact::Muted);
    flag("fullscreen", fullScreen_, Fact::FullScreen);
    const auto number = [&](const char* name, double& value, Fact fact) {
        engine_.ObserveNumber(name, [this, &value, fact](std::optional<double> now) {
            if (now)
                value = *now;
            Changed(fact);
        });
    };
    number("volume", volume_, Fact::Volume);
    number("speed", speed_, Fact::Speed);
    engine_.ObserveNumber("duration", [this](std::optional<double> now) {
        duration_ = now;
        Changed(Fact::Duration);
    });
    engine_.ObserveText("path", [this](std::optional<std::string> now) {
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
    text("media-title", title_, Fact::Title);
    text("metadata/by-key/artist", artist_, Fact::Tags);
    text("metadata/by-key/album", album_, Fact::Tags);
    text("metadata/by-key/album_artist", albumArtist_, Fact::Tags);
    text("metadata/by-key/track", trackTag_, Fact::Tags);
    // The engine's own cover art: a picture file beside the sound file, shown as its video track.
    text("current-tracks/video/external-filename", cover_, Fact::Cover);
    engine_.ObserveSeeks([this] { Changed(Fact::Seeked); });
}

void Playback::Changed(Fact fact)
{
    for (const auto& changed : watchers_)
        changed(fact);
}

std::optional<double> Playback::Position() const
{
    const auto seconds = engine_.Property("time-pos");
    double value = 0;
    if (!seconds || std::from_chars(seconds->data(), seconds->data() + seconds->size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

void Playback::Play() { engine_.Post({"set", "pause", "no"}); }
void Playback::Pause() { engine_.Post({"set", "pause", "yes"}); }
void Playback::TogglePause() { engine_.Post({"cycle", "pause"}); }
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
    engine_.Post({"seek", to.c_str(), "absolute"});
}

void Playback::SeekBy(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    const std::string by = Number(seconds);
    engine_.Post({"seek", by.c_str(), "relative"});
}

void Playback::SetVolume(double percent)
{
    if (std::isfinite(percent))
        engine_.SetProperty("volume", Number(std::clamp(percent, 0.0, kMaximumVolume)));
}

void Playback::SetSpeed(double speed)
{
    if (std::isfinite(speed))
        engine_.SetProperty("speed", Number(std::clamp(speed, kMinimumSpeed, kMaximumSpeed)));
}

void Playback::SetMuted(bool muted) { engine_.SetProperty("mute", muted ? "yes" : "no"); }
void Playback::SetFullScreen(bool fullScreen) { engine_.SetProperty("fullscreen", fullScreen ? "yes" : "no"); }

} // namespace mediaplayer
