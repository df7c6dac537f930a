#pragma once
// Frame-sized blocks (the images the engine makes at the window's size as it draws into memory, the
// window's own frame) are made and freed once per file on the GUI thread. Left to the C library,
// which raises the size it maps apart (its mmap threshold) to that of each mapped block freed, they
// came from the main heap after the first file, each above the last, kept there by what was
// allocated meanwhile: a long session grew by over 600 MB of address space and 3 MB of resident
// memory per 1000 files.

namespace mediaplayer {

// From now on, blocks of kLargeBlockBytes and more are mapped apart and given back whole when freed,
// and up to kKeptFreeBytes freed at the top of each heap stay there for the next file. Once, at
// start-up before any thread; logged where the C library refuses. Does nothing under a sanitizer,
// whose allocator is in charge.
void MapLargeBlocksApart();

// Blocks under kProbeBlockBytes come from the heap while `probing`, and large blocks are mapped
// apart again after (memory/ProbeBlocks.h says when). Logged where the C library refuses; does nothing
// under a sanitizer.
void KeepProbeBlocksOnHeap(bool probing);

// A 512x512 frame in 32 bits, well under the player's area in a window. The blocks the engine makes
// for each frame in playback stay on the heap: mapping from 128 KiB up cost playback 11 % of CPU.
constexpr int kLargeBlockBytes = 1 << 20;

// A fixed threshold also fixes the one for giving the top of a heap back, at 128 KiB, where the C
// library would raise it with the other: each file's freed decoder memory went back to the system at
// its end and the next file faulted it in anew, some 5600 pages an open of a 720p film, which slowed
// the engine's every step to its first frame. The faults stopped falling by 32 MiB (bench/results.md).
constexpr int kKeptFreeBytes = 32 << 20;

// Above the engine's format probe buffer of 10 MiB and its padding.
constexpr int kProbeBlockBytes = 16 << 20;

} // namespace mediaplayer
