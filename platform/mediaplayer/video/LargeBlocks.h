#pragma once
// Frame-sized blocks (the images the engine makes at the window's size as it draws into memory, the
// window's own frame) are made and freed once per file on the GUI thread. Left to the C library,
// which raises the size it maps apart to that of each mapped block freed, they came from the main
// heap after the first file, each above the last, kept there by what was allocated meanwhile: a long
// session grew by over 600 MB of address space and 3 MB of resident memory per 1000 files.

namespace mediaplayer {

// From now on, blocks of kLargeBlockBytes and more are mapped apart and given back whole when freed.
// Once, at start-up before any thread; logged where the C library refuses. Does nothing under a
// sanitizer, whose allocator is in charge.
void MapLargeBlocksApart();

// A 512x512 frame in 32 bits, well under the player's area in a window. The blocks the engine makes
// for each frame in playback stay on the heap: mapping from 128 KiB up cost playback 11 % of CPU.
constexpr int kLargeBlockBytes = 1 << 20;

} // namespace mediaplayer
