#pragma once
// Waits, while running the event loop, for the engine to reach a state; gives up after a deadline
// (by default what only a hang outlasts).
#include "platform/mediaplayer/control/PlayerProbe.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "tests/support/Patience.h"
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace testmedia {

using namespace std::chrono_literals;
namespace property = mediaplayer::property; // the engine's names

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = kPatience);

bool WaitForProperty(IPlayerProbe& probe, const char* name,
                     const std::function<bool(const std::optional<std::string>&)>& condition,
                     std::chrono::milliseconds deadline = kPatience);

// The engine has loaded `path` and its playback clock has moved past zero.
bool WaitUntilPlaying(IPlayerProbe& probe, const std::string& path, std::chrono::milliseconds deadline = kPatience);

// Stopped, now: a file kept, paused at its start (where a file's first sound or picture is stamped
// before 0, there).
bool StoppedAtStart(IPlayerProbe& probe);

// Stopped with `path` kept.
bool WaitUntilStopped(IPlayerProbe& probe, const std::string& path, std::chrono::milliseconds deadline = kPatience);

// Idle, with no file.
bool WaitUntilIdle(IPlayerProbe& probe, std::chrono::milliseconds deadline = kPatience);

} // namespace testmedia
