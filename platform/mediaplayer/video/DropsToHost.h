#pragma once
// Drags over a native child window taken as drags over the widget that holds it. On Wayland the
// compositor offers a drag to the surface under the pointer, the video's own, and Qt hands it to that
// window, which takes no drops: the files dropped there would be refused. On X11 drags come to the
// top-level window already, and this never runs.
class QWindow;
class QWidget;

namespace mediaplayer {

// Drags reaching `native` go on to the window of `container` (the widget that shows `native`, filled
// by it), at the same place, and its answer (taken, and how) goes back. Lives as long as `native`.
void PassDropsToHost(QWindow* native, QWidget* container);

} // namespace mediaplayer
