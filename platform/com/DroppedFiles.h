#pragma once
// What becomes of files dragged from the desktop, as the host and its control agree on it. The files
// are local paths, byte for byte, and only ever read.

// The steps of a drag: it comes over a window, moves there, and is let go.
enum class DropStep { Enter, Move, LetGo };

// The one decision for each step: open the files as media (the host's part), add them as subtitles
// to the film loaded (the control's), or refuse them (the "no drop" pointer).
enum class DropUse { Refuse, OpenAsMedia, AddAsSubtitles };
