#include "control/Stopping.h"
#include <utility>

namespace mediaplayer {

Stopping::Stopping(Engine& engine, std::function<void(bool)> changed) : engine_(engine), changed_(std::move(changed))
{
    engine_.ObserveMessages([this](const std::string& name) {
        if (name == kStopMessage)
            Stop();
    });
    // A refusal to watch is logged; the file then stays at its end, or plays on. Once stopped, not
    // again: a file of one frame may be at its end again as soon as it is back at its start.
    engine_.ObserveFlag("eof-reached", [this](bool atEnd) {
        if (atEnd && !stopped_)
            Stop();
    });
    engine_.ObserveFlag("pause", [this](bool paused) {
        if (!paused)
            Become(false);
    });
    // Played means an output was opened for a decoded frame or sample: the engine reports a
    // position of 0 even for a file it cannot decode, which kept open would not end as a failure.
    for (const char* output : {"video-out-params/w", "audio-out-params/samplerate"})
        engine_.ObserveNumber(output, [this](std::optional<double> opened) {
            if (opened && started_ && !std::exchange(played_, true))
                engine_.Post({"set", "keep-open", "yes"});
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

void Stopping::Opening()
{
    started_ = played_ = false;
    engine_.Post({"set", "keep-open", "no"});
}

void Stopping::Started()
{
    Opening();
    started_ = true;
}

void Stopping::Become(bool stopped)
{
    if (std::exchange(stopped_, stopped) != stopped)
        changed_(stopped);
}

} // namespace mediaplayer
