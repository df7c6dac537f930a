#pragma once
// The engine's playback as the desktop's services show it (the media controls, assistive
// technologies): the facts, each observed once for all of them, and the commands they give. Values
// from outside are bounded here: each is clamped to its range, and what is not a number (NaN,
// infinite) is let go.
#include "platform/mediaplayer/engine/Engine.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mediaplayer {

class Playback {
public:
    static constexpr double kMaximumVolume = 130.0; // the engine's own cap (volume-max), in percent
    static constexpr double kMinimumSpeed = 0.01;   // the engine's speed range
    static constexpr double kMaximumSpeed = 100.0;

    enum class Fact { Paused, Idle, Stopped, Seekable, Volume, Muted, Speed, Duration, File, Title, Tags, Cover,
                      FullScreen, Seeked }; // Seeked: playback goes on from a new position

    explicit Playback(Engine& engine) : engine_(engine) {}
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // The engine has started: the facts follow it from now on.
    void Observe();
    // `changed` runs on the GUI thread with each fact that has changed; added before Observe, it
    // hears each fact's first value too. It is called until the engine shuts down.
    void Watch(std::function<void(Fact)> changed) { watchers_.push_back(std::move(changed)); }

    bool Paused() const { return paused_; }
    // Nothing loaded, or the file stopped at its start (the player's Stop, its end).
    bool Stopped() const { return idle_ || !path_ || stopped_; }
    bool Ended() const { return Stopped() && ended_; } // stopped by the file's own end
    bool Seekable() const { return seekable_; }
    double Volume() const { return volume_; } // percent, 0 … kMaximumVolume
    bool Muted() const { return muted_; }
    double Speed() const { return speed_; }
    bool FullScreen() const { return fullScreen_; }
    const std::optional<double>& Duration() const { return duration_; } // seconds
    const std::optional<std::string>& Path() const { return path_; }
    const std::optional<std::string>& Title() const { return title_; }
    // The file's tags where it has them; the engine finds them by name in any case (ID3's,
    // Matroska's and Vorbis comments alike).
    const std::optional<std::string>& Artist() const { return artist_; }
    const std::optional<std::string>& Album() const { return album_; }
    const std::optional<std::string>& AlbumArtist() const { return albumArtist_; }
    const std::optional<std::string>& TrackTag() const { return trackTag_; } // "3" or "3/12"
    const std::optional<std::string>& Cover() const { return cover_; } // a picture file beside a sound file
    unsigned Track() const { return track_; } // counts the files played, the same one again too
    // Read from the engine when asked: they move with every frame.
    std::optional<double> Position() const; // seconds
    struct Chapter {
        long long number; // from 1
        std::string title; // "" where the file names none
    };
    std::optional<Chapter> CurrentChapter() const; // none before the first, or in a file without

    void Play();
    void Pause();
    void TogglePause();
    // The player's Stop, which keeps the file; given as the engine starts, before which there is
    // nothing to stop.
    void StopWith(std::function<void()> stop) { stop_ = std::move(stop); }
    void Stop();
    // What the player's Stop tells: the file is stopped at its start (`atEnd`: it had played to its
    // end), or no longer.
    void ShowStopped(bool stopped, bool atEnd);
    void SeekTo(double seconds); // within 0 … the duration; nothing without a file
    void SeekBy(double seconds);
    void SetVolume(double percent);
    void SetSpeed(double speed);
    void SetMuted(bool muted);
    void SetFullScreen(bool fullScreen);

private:
    void Changed(Fact fact);

    Engine& engine_;
    std::vector<std::function<void(Fact)>> watchers_;
    std::function<void()> stop_;
    bool stopped_ = false;
    bool ended_ = false;
    bool paused_ = false;
    bool idle_ = true;
    bool seekable_ = false;
    double volume_ = 100.0;
    bool muted_ = false;
    double speed_ = 1.0;
    bool fullScreen_ = false;
    std::optional<double> duration_;
    std::optional<std::string> path_, title_, cover_;
    std::optional<std::string> artist_, album_, albumArtist_, trackTag_;
    unsigned track_ = 0;
};

} // namespace mediaplayer
