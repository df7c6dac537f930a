#pragma once
// Frames drawn into memory are scaled to the view on the GUI thread, which takes a second and more
// for a frame of 8000x8000: for a file whose picture is larger than any screen (or does not say its
// size), the engine brings it down to the screens' largest side first, on its own threads, keeping
// its shape. Other files get no filter: making one for each file held its first frame back (some
// 30 ms on a busy machine).
#include "platform/mediaplayer/engine/Engine.h"

namespace mediaplayer {

// Once the engine has started, for drawing into memory; false, logged, when the engine will not
// call back before each file's decoders are made.
bool ScaleLargeFramesToTheScreens(Engine& engine);

} // namespace mediaplayer
