#pragma once
// Stop keeps the file: it goes back to its start, paused, and plays from there when played again
// (Space, the controller's play button, the desktop's Play). The quit keys, the desktop's Stop and
// the end of a file stop it so; only Close unloads it. A stopped file waits at its start: a seek
// meanwhile (a held key's repeats past the end, the position bar) is taken back. The engine keeps
// a file open at its end (keep-open) only once it has played some of it: one that plays nothing
// still ends as a failure, with the engine's reason.
#include "platform/mediaplayer/engine/Engine.h"
#include <functional>
#include <optional>

namespace mediaplayer {

// What the quit keys send the engine's first client (EngineOptions' key bindings).
inline constexpr const char* kStopMessage = "stop";

class StopKeepsFile {
public:
    // The engine has started. `changed` runs as the player comes to be stopped (`atEnd`: by the
    // file's end) and as it stops being so: played again, another file, nothing loaded. Follows the
    // engine's files and seeks from now on.
    StopKeepsFile(Engine& engine, std::function<void(bool stopped, bool atEnd)> changed);
    StopKeepsFile(const StopKeepsFile&) = delete;
    StopKeepsFile& operator=(const StopKeepsFile&) = delete;

    void Stop(); // nothing loaded: does nothing
    // Not kept open until it has played: before the player asks the engine to open a file, and as
    // any file starts (the engine opens a playlist's entries itself). What the file open before
    // reports in between is not this one's playing.
    void Opening();

private:
    void Started();
    // A seek has settled at `landed` (seconds; none where the engine has no position).
    void Seeked(std::optional<double> landed);
    void Become(bool stopped, bool atEnd = false);
    void StopAt(bool atEnd);
    void Rewind();

    Engine& engine_;
    std::function<void(bool, bool)> changed_;
    bool loaded_ = false;
    bool stopped_ = false;
    bool started_ = false; // the file asked for has started
    bool played_ = false;
    // The earliest a seek of this file has landed while stopped: its start, once a seek back to it
    // has settled. A file whose video begins after its sound lands there, past 0, every time.
    std::optional<double> start_;
};

} // namespace mediaplayer
