#pragma once
// The player's settings as read from its saved state.
#include "platform/mediaplayer/control/SavedState.h"
#include <optional>
#include <string>

namespace mediaplayer {

enum class ControllerMode {
    Always,     // "full": the on-screen controller stays visible
    OnMovement, // "mini": shown only while the pointer moves
    Hidden,     // "none": video without a controller
    NoVideo,    // "invisible": no controller and no video window
};

struct PlayerSettings {
    std::string url;                // opened at activation when not empty
    double rate = 1.0;              // playback speed
    std::int32_t balance = 0;       // kept for completeness: the engine has no balance control
    double startPosition = 0.0;     // seconds into the file where playback starts
    std::int32_t playCount = 1;     // times each file plays
    bool autoStart = true;          // a URL write plays at once; otherwise it loads paused
    std::int32_t volume = 50;       // 0..100
    bool mute = false;
    ControllerMode controller = ControllerMode::Always;
    bool stretchToFit = false;      // false keeps the video's aspect ratio
    bool enabled = true;            // false: pointer and keys are not passed to the engine
    bool fullScreen = false;
};

// Maps the saved values; rejects values outside what the player can honour
// (unknown controller mode, volume outside 0..100, balance outside -100..100,
// non-positive rate or play count, negative start position).
std::optional<PlayerSettings> SettingsFromSavedState(const SavedState& state);

} // namespace mediaplayer
