#pragma once
// What the engine is told before it starts: the player's fixed choices and its saved settings.
#include "control/PlayerSettings.h"
#include "engine/Engine.h"
#include "video/DrawingPath.h"

namespace mediaplayer {

// False when the engine rejects one of them.
bool ApplyFixedOptions(Engine& engine);
bool ApplySettings(Engine& engine, const PlayerSettings& settings);
// Once the engine runs and the drawing path is known, before its render context is made.
bool ApplyDrawingPathOptions(Engine& engine, DrawingPath path);

} // namespace mediaplayer
