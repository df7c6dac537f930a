#pragma once
// With nothing loaded, the picture area is the player's face, not a black box: the controller's
// bar with its controls greyed, and a hint in the window's language on how to open a file. Drawn by
// the engine as an overlay of its own display, set as the engine goes idle and taken away as a file
// starts: one still picture, so an idle player draws nothing more. The engine makes its display
// only as it goes idle with a picture area to draw in: after a file has been closed, always; at
// start, only where the area was ready before the engine went idle, which it mostly is not (its
// area is made from the started core, and setting force-window later makes no display).
#include "platform/mediaplayer/engine/Engine.h"

namespace mediaplayer {

class IdleScreen {
public:
    // The engine has started and draws; `bar`: the controller is shown always.
    IdleScreen(Engine& engine, bool bar);

private:
    void Show(bool idle);

    Engine& engine_;
    bool bar_;
};

} // namespace mediaplayer
