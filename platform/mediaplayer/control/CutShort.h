#pragma once
// A file cut short while it plays (truncated by another program) ends early, and the engine, which
// reads what is left, takes that for the file's end: no error, so kept open it would wait at its
// start as if it had played. The engine's own open file tells: its size (file-size, as it stands
// now) is smaller at the end than when the file opened. Such an end is a failure.
#include "platform/mediaplayer/engine/Engine.h"
#include <optional>
#include <string>

namespace mediaplayer {

class CutShort {
public:
    // The engine has started: notes each file's size as it opens (once its tracks are known).
    explicit CutShort(Engine& engine);
    CutShort(const CutShort&) = delete;
    CutShort& operator=(const CutShort&) = delete;
    // At the file's end: why it failed, where it is smaller now than it was opened; none where it
    // played to its end, or the engine tells no size (not a plain file).
    std::optional<std::string> Failure() const;

private:
    void Loaded();

    const Engine& engine_;
    std::optional<long long> openedSize_;
};

} // namespace mediaplayer
