#pragma once
// A file may list any number of chapters, and the controller draws a mark for each on its
// position bar at a cost that grows faster than their number: 10 000 kept a core busy while paused
// and held the exit for seconds while the engine waited for the controller to finish drawing. No
// bar shows more marks than it has pixels, so a file's chapters are thinned, as it opens, to at
// most kMostChapters spread evenly over the list (the first kept, so the start is still one).
#include "engine/Engine.h"
#include <cstddef>
#include <vector>

namespace mediaplayer {

inline constexpr std::size_t kMostChapters = 500;

// At most `most` of `chapters`, in order, evenly spread and starting with the first.
std::vector<Chapter> ThinnedChapters(const std::vector<Chapter>& chapters, std::size_t most);

// Thins each file's chapters once the engine has read them (its on_preloaded hook), before the
// controller sees them; false, logged, when the engine will not wait for it.
bool BoundChaptersPerFile(Engine& engine);

} // namespace mediaplayer
