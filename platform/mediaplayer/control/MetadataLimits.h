#pragma once
// What a file says about itself is drawn by the controller at a cost that grows with it, faster
// than its length: 10 000 chapters (a mark each on the position bar) kept a core busy while paused
// and, before the exit's deadline, held the exit for seconds; a 64 KiB title cost five times the
// CPU of the film it named, and dropped frames. So, as each file opens:
// - more than kMostChapters chapters are thinned to that many, spread evenly over the list, the
//   first kept (no bar has more pixels than that);
// - a title that is not fit to show is replaced by its mended form (DesktopText: control
//   characters, direction overrides, at most kLongestDesktopText characters), which is also what
//   the desktop's media controls are given.
// The controller may still see a file's own account for a moment before the engine takes ours.
#include "platform/mediaplayer/engine/Engine.h"
#include <cstddef>
#include <vector>

namespace mediaplayer {

inline constexpr std::size_t kMostChapters = 500;

// At most `most` of `chapters`, in order, evenly spread and starting with the first.
std::vector<Chapter> ThinnedChapters(const std::vector<Chapter>& chapters, std::size_t most);

// Bounds each file's chapters and title once the engine has read them (its on_preloaded hook);
// false, logged, when the engine will not wait for it.
bool LimitMetadata(Engine& engine);

} // namespace mediaplayer
