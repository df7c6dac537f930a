#pragma once
// The engine probes each file's format in a 10 MiB buffer, made and zeroed as the file opens and
// freed once the format is known. Mapped apart as a large block, it was faulted in anew at every
// open, some 7 ms of it (bench/results.md); kept on the heap, its pages wait for the next file.

namespace mediaplayer {

class Engine;

// Keeps blocks the size of the probe's buffer on the heap while a file is probed: from the engine's
// on_load hook to its on_preloaded one, or to the file's end where it got no further (a failed or
// stopped open). The engine waits in both hooks, so none of the file's frames is made meanwhile.
// False, logged, when the engine will not wait in them; large blocks are then mapped apart
// throughout.
bool KeepFormatProbesOnHeap(Engine& engine);

} // namespace mediaplayer
