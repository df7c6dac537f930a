#include "control/Stopping.h"
#include <utility>

namespace mediaplayer {

Stopping::Stopping(Engine& engine, std::function<void(bool)> changed) : engine_(engine), changed_(std::move(changed))
{
    engine_.ObserveMessages([this](const std::string& name) {
        if (name == kStopMessage)
            Stop();
    });
    // A refusal to watch is logged; the file then stays at its end, or plays on.
    engine_.ObserveFlag("eof-reached", [this](bool atEnd) {
        if (atEnd)
            Stop();
    });
    engine_.ObserveFlag("pause", [this](bool paused) {
        if (!paused)
            Become(false);
    });
    engine_.ObserveText("path", [this](std::optional<std::string> path) {
        loaded_ = path.has_value();
        Become(false);
    });
}

void Stopping::Stop()
{
    if (!loaded_)
        return;
    Become(true);
    engine_.Post({"set", "pause", "yes"});
    engine_.Post({"seek", "0", "absolute"});
}

void Stopping::Become(bool stopped)
{
    if (std::exchange(stopped_, stopped) != stopped)
        changed_(stopped);
}

} // namespace mediaplayer
