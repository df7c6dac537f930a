#pragma once
// Where the engine's video is drawn: an OpenGL window, or a software-painted widget where
// no OpenGL context can be had.
#include <QImage>
#include <functional>

class QObject;
class QWidget;

namespace mediaplayer {

class Engine;

class VideoView {
public:
    virtual ~VideoView() = default;
    // The widget to place in the site; it may be deleted with the site.
    virtual QWidget* Widget() = 0;
    // The object that receives the pointer and keys over the video. Keys may reach Widget() instead:
    // on Wayland a native child window never has the keyboard (the compositor gives it to the
    // top-level window, and Qt leaves it with the window's container widget).
    virtual QObject* InputTarget() = 0;
    // Runs just before the render context is made, with the view's OpenGL context current where it
    // has one; true when that is an EGL context (what hardware decoders' frames are drawn through).
    using Prepare = std::function<void(bool eglContext)>;
    // Makes the render context once the engine has started, `prepare` first; `ready` runs when it exists.
    virtual void Attach(Engine& engine, Prepare prepare, std::function<void()> ready) = 0;
    // The current video frame as drawn at the view's size; null before any.
    virtual QImage Frame() = 0;
};

} // namespace mediaplayer
