#pragma once
// What a file says about itself is drawn by the controller at a cost that grows with it, faster
// than its length: 10 000 chapters (a mark each on the position bar) kept a core busy while paused
// and, before the exit's deadline, held the exit for seconds; a 64 KiB title cost five times the
// CPU of the film it named, and dropped frames. So, as each file opens:
// - more than kMostChapters chapters are thinned to that many, spread evenly over the list, the
//   first kept (no bar has more pixels than that);
// - the title, and each chapter's, is replaced by its mended form (DesktopText: control characters, direction
//   overrides, at most kLongestDesktopText characters), which is also what the desktop's media
//   controls are given.
// The controller's chapter marks may still show a file's own account for a moment before the
// engine takes ours. Its title never does: it shows kControllerTitle, the file's name until ours
// is set. Drawn once, a title of a million characters kept some 400 MB in the engine's text
// renderer for the rest of the run, and the engine knows the file's title before the hook runs.
#include "platform/mediaplayer/engine/Engine.h"
#include <cstddef>
#include <vector>

namespace mediaplayer {

inline constexpr std::size_t kMostChapters = 500;

// The controller's title (its `title` option, in the engine's property expansion): the title set
// by LimitMetadata, or the file's name before it is set.
inline constexpr char kControllerTitle[] =
    "${?force-media-title==:${filename}}${!force-media-title==:${force-media-title}}";

// At most `most` of `chapters`, in order, evenly spread and starting with the first.
std::vector<Chapter> ThinnedChapters(const std::vector<Chapter>& chapters, std::size_t most);

// Bounds each file's chapters and title once the engine has read them (its on_preloaded hook);
// false, logged, when the engine will not wait for it.
bool LimitMetadata(Engine& engine);

} // namespace mediaplayer
