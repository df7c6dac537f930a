#include "platform/mediaplayer/control/StopKeepsFile.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "platform/mediaplayer/engine/EngineValues.h"
#include <algorithm>
#include <utility>

namespace mediaplayer {

StopKeepsFile::StopKeepsFile(Engine& engine, std::function<void(bool, bool)> changed)
    : engine_(engine), changed_(std::move(changed))
{
    engine_.ObserveMessages([this](const std::string& name) {
        if (name == kStopMessage)
            Stop();
    });
    // A refusal to watch is logged; the file then stays at its end, or plays on. Once stopped, not
    // again: a file of one frame may be at its end again as soon as it is back at its start.
    engine_.ObserveFlag(property::kEofReached, [this](bool atEnd) {
        if (atEnd && !stopped_)
            StopAt(true);
    });
    engine_.ObserveFlag(property::kPause, [this](bool paused) {
        if (!paused)
            Become(false);
    });
    // Played means an output was opened for a decoded frame or sample: the engine reports a
    // position of 0 even for a file it cannot decode, which kept open would not end as a failure.
    for (const char* output : {property::kVideoOutWidth, property::kAudioOutRate})
        engine_.ObserveNumber(output, [this](std::optional<double> opened) {
            if (opened && started_ && !std::exchange(played_, true))
                engine_.Post({command::kSet, property::kKeepOpen, "yes"});
        });
    engine_.ObserveText(property::kPath, [this](std::optional<std::string> path) {
        loaded_ = path.has_value();
        start_.reset();
        Become(false);
    });
    engine_.ObserveFiles({.started = [this](int64_t) { Started(); }});
    engine_.ObserveSeeks([this] { Seeked(NumberFrom<double>(engine_.Property(property::kTimePos))); });
}

void StopKeepsFile::Stop() { StopAt(false); }

void StopKeepsFile::StopAt(bool atEnd)
{
    if (!loaded_)
        return;
    Become(true, atEnd);
    engine_.Post({command::kSet, property::kPause, "yes"});
    Rewind();
}

void StopKeepsFile::Rewind() { engine_.Post({command::kSeek, "0", command::kAbsolute}); }

void StopKeepsFile::Seeked(std::optional<double> landed)
{
    if (!stopped_ || !landed)
        return;
    // Later than any seek back has landed, it is someone else's, or ours with theirs queued behind
    // it (the engine adds seeks asked for before the last one ran): back again. Where a seek back
    // lands as before, the file starts there.
    const bool later = !start_ || *landed > *start_;
    start_ = std::min(start_.value_or(*landed), *landed);
    if (*landed > 0 && later)
        Rewind();
}

void StopKeepsFile::Opening()
{
    started_ = played_ = false;
    engine_.Post({command::kSet, property::kKeepOpen, "no"});
}

void StopKeepsFile::Started()
{
    Opening();
    started_ = true;
}

void StopKeepsFile::Become(bool stopped, bool atEnd)
{
    if (std::exchange(stopped_, stopped) != stopped)
        changed_(stopped, atEnd);
}

} // namespace mediaplayer
