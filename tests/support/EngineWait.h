#pragma once
// Waits, while running the event loop, for the engine to reach a state; gives up after a deadline.
#include "platform/mediaplayer/control/PlayerProbe.h"
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace testmedia {

using namespace std::chrono_literals;

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 20s);

bool WaitForProperty(IPlayerProbe& probe, const char* name,
                     const std::function<bool(const std::optional<std::string>&)>& condition,
                     std::chrono::milliseconds deadline = 20s);

// The engine has loaded `path` and its playback clock has moved past zero.
bool WaitUntilPlaying(IPlayerProbe& probe, const std::string& path, std::chrono::milliseconds deadline = 20s);

// Idle, with no file.
bool WaitUntilIdle(IPlayerProbe& probe, std::chrono::milliseconds deadline = 20s);

} // namespace testmedia
