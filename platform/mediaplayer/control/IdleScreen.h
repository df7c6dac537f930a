#pragma once
// With nothing loaded, the picture area is the player's face, not a black box: the controller's
// bar with its controls greyed, and a hint in the window's language on how to open a file. Drawn by
// the engine as an overlay of its own display, set as the engine goes idle and taken away as a file
// starts: one still picture, so an idle player draws nothing more.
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
