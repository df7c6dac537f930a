#pragma once
// Every external subtitle file passes here before the engine reads it: those dropped on the window
// (control/SubtitleDrops) and those the engine would pick up beside a film (control/OpenGuard). One
// too heavy to draw (control/SubtitleWeight.h) is never given to the engine: a notice over the
// picture names it and says why, for a few seconds, and the film plays on without it.
#include "platform/mediaplayer/engine/Engine.h"
#include <string>

namespace mediaplayer {

class SubtitleGate {
public:
    static constexpr int kNoticeMilliseconds = 8000;

    // The engine has started.
    explicit SubtitleGate(Engine& engine) : engine_(engine) {}
    // True when the file at `path` may be given to the engine; otherwise the notice is shown.
    bool Admit(const std::string& path);
    // In the hook before `film` opens: the subtitle files beside it that the engine would pick up
    // (its name up to the ending, then anything, then a subtitle ending) are judged; where one is
    // refused, the engine picks up none for this file and is handed the others itself.
    void JudgeBeside(const std::string& film);
    // The last refusal as shown ("" before any), for the tests.
    const std::string& LastRefusal() const { return refusal_; }

private:
    Engine& engine_;
    std::string refusal_;
};

} // namespace mediaplayer
