#pragma once
// Stop keeps the file: it goes back to its start, paused, and plays from there when played again
// (Space, the controller's play button, the desktop's Play). The quit keys, the desktop's Stop and
// the end of a file (the engine keeps it open, paused on its last frame) stop it so; only Close
// unloads it.
#include "engine/Engine.h"
#include <functional>

namespace mediaplayer {

// What the quit keys send the engine's first client (EngineOptions' key bindings).
inline constexpr const char* kStopMessage = "stop";

class Stopping {
public:
    // The engine has started. `changed` runs as the player comes to be stopped and as it stops
    // being so: played again, another file, nothing loaded.
    Stopping(Engine& engine, std::function<void(bool stopped)> changed);

    void Stop(); // nothing loaded: does nothing

private:
    void Become(bool stopped);

    Engine& engine_;
    std::function<void(bool)> changed_;
    bool loaded_ = false;
    bool stopped_ = false;
};

} // namespace mediaplayer
