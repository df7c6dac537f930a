#pragma once
// What the engine is told before it starts: the player's fixed choices and its saved settings.
#include "Engine.h"
#include "PlayerSettings.h"

namespace mediaplayer {

// False when the engine rejects one of them.
bool ApplyFixedOptions(Engine& engine);
bool ApplySettings(Engine& engine, const PlayerSettings& settings);

} // namespace mediaplayer
