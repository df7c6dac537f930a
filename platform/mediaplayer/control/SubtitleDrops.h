#pragma once
// Subtitle files dropped anywhere in the window the player sits in (the picture, or the host's own
// controls beside it) join the file loaded (the engine's sub-add, shown at once): they are never
// opened as media, and the host never opens them. With nothing loaded they are refused ("no drop");
// each passes the subtitle gate first. Any other drop is media, for the host to open. A subtitle is a
// file the engine would read as one by its name's ending; external sound tracks are not told apart,
// and open as media.
#include "platform/mediaplayer/control/SubtitleGate.h"
#include "platform/mediaplayer/engine/Engine.h"
#include "platform/com/DroppedFiles.h"
#include <span>
#include <string>
#include <string_view>

namespace mediaplayer {

// By the engine's own list of subtitle endings (libmpv 0.35), in any case.
bool IsSubtitleFile(std::string_view path);

class SubtitleDrops {
public:
    // The engine has started.
    SubtitleDrops(Engine& engine, SubtitleGate& gate) : engine_(engine), gate_(gate) {}

    // What the dropped `files` are to the player at this step of their drag; as the drag is let
    // go, subtitles it adds are handed to the engine.
    DropUse UseOf(std::span<const std::string> files, DropStep step);

private:
    Engine& engine_;
    SubtitleGate& gate_;
    bool loaded_ = false; // a file was loaded as the drag came
};

} // namespace mediaplayer
