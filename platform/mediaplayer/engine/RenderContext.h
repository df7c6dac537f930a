#pragma once
// The engine's render context: the one place that makes, updates, draws with and frees it.
// Made on the GUI thread once the engine has started; freed before the engine's core, either by
// its owner or by the engine's shutdown, whichever comes first.
#include "platform/mediaplayer/base/GuiCalls.h"
#include <QImage>
#include <QObject>
#include <QSize>
#include <functional>
#include <memory>

namespace mediaplayer {

class Engine;

class RenderContext {
public:
    // Freeing an OpenGL render context needs its OpenGL context current, also when the engine's
    // shutdown does it; these make it current and release it again.
    struct GlContextScope {
        std::function<void()> makeCurrent;
        std::function<void()> doneCurrent;
    };

    // For the OpenGL context current on this thread. Null, with the engine's reason logged, when the
    // engine cannot draw with it.
    static std::unique_ptr<RenderContext> CreateOpenGL(Engine& engine, GlContextScope scope);
    // Drawing into memory. Null, with the reason logged, when the engine refuses.
    static std::unique_ptr<RenderContext> CreateSoftware(Engine& engine);

    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // `changed` runs on `receiver`'s thread (queued) each time the engine has something new to draw;
    // calls still queued when `receiver` goes are dropped.
    void OnUpdate(QObject* receiver, std::function<void()> changed);
    // Whether the engine has a new video frame (rather than only other news).
    bool HasNewFrame();

    // Draws the current frame into framebuffer `fbo` of `size`, rows bottom-up as OpenGL keeps them.
    bool RenderOpenGL(int fbo, QSize size);
    // Draws the current frame into `image` (RGB32) at its size.
    bool RenderSoftware(QImage& image);
    // Tells the engine the size frames will be drawn into memory at, ahead of the frames (on a
    // resize): its scaler cuts each frame into slices, a thread each, and sets up every slice anew,
    // one after another, for each file's first frame and each new size. One slice a core, its
    // default, held each file's first frame 16-21 ms; one slice scales a million pixels in 3 ms.
    void SizeSoftware(QSize size);
    // Takes the new frame without drawing it and reports it shown (as shown as it will be), for while
    // nothing shows the video: the engine waits for each frame to be taken before it goes on to the
    // next. An OpenGL context must be current.
    bool Skip();
    // Tells the engine the frame taken last is on screen. The engine waits for it before it counts a
    // frame as shown (the first frame too: the context reports once as it is made), so its clock
    // starts with the first frame really drawn (the first draw sets up the scaler or compiles the
    // drawing programs, and draws the controller's first glyphs: long enough to make the next
    // frames late).
    void ReportShown();

private:
    struct Native; // libmpv's render context: RenderContext.cpp
    // Null where the engine made none.
    static std::unique_ptr<RenderContext> Wrap(Engine& engine, Native made, GlContextScope scope);
    RenderContext(Engine& engine, Native made, GlContextScope scope);
    void Free();
    // The engine's video thread waits up to 200 ms for each frame to be taken, and freeing waits for
    // that thread to end: so first the engine is told, from a worker thread, to stop drawing here,
    // while this thread takes every frame it still hands over. The video track goes first, or the
    // engine would open its decoder again for the new output and keep the core busy doing so.
    void DetachVideoOutput();

    Engine& engine_;
    std::unique_ptr<Native> native_;
    GlContextScope scope_; // empty for drawing into memory
    std::function<void()> changed_;
    GuiCalls* calls_ = nullptr; // the receiver's child: dropped with it
    int scalerThreads_ = 0;     // as last told, 0 for the engine's own choice
};

} // namespace mediaplayer
