#pragma once
// What the engine is told before it starts: the player's fixed choices and its saved settings.
#include "platform/mediaplayer/control/PlayerSettings.h"
#include "platform/mediaplayer/engine/Engine.h"
#include "platform/mediaplayer/video/DrawingPath.h"

namespace mediaplayer {

// False when the engine rejects one of them.
bool ApplyFixedOptions(Engine& engine);
bool ApplySettings(Engine& engine, const PlayerSettings& settings);
// The hardware decoder asked for, and the interop that hands its frames to OpenGL ("no": none);
// null leaves the engine's default (no hardware decoding; no interop, drawing into memory).
struct DecoderChoice {
    const char* hwdec = nullptr;
    const char* interop = nullptr;
};
// From the drawing path, whether its OpenGL context is an EGL one, whether NVIDIA's driver is
// installed and whether a DRM render node exists.
DecoderChoice ChooseDecoder(DrawingPath path, bool eglContext, bool cudaDriver, bool renderNode);

// Once the core is made and the drawing path is known, before its render context is made (with the
// view's OpenGL context current, if any: `eglContext` says whether it is an EGL one).
bool ApplyDrawingPathOptions(Engine& engine, DrawingPath path, bool eglContext);
// Once the engine runs: what the drawing path needs of each file.
bool WatchFilesForDrawingPath(Engine& engine, DrawingPath path);

} // namespace mediaplayer
