/*
 * Draws libmpv's video through OpenGL in a window embedded in a widget. The render context needs
 * both an engine and an initialised OpenGL context, which may come in either order, so Attach and
 * initializeGL each create it if the other has already happened. Engine updates queue a repaint,
 * and paintGL renders into the window's framebuffer, or clears it to black without a render
 * context. Freeing goes through the engine's release step, so it happens once whether the window
 * or the engine goes first.
 */
#include "GlVideoView.h"
#include "Engine.h"
#include "ExitShutdown.h"
#include "NoThrow.h"
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QWidget>

namespace mediaplayer {
namespace {

void* ProcAddress(void*, const char* name)
{
    // Function addresses belong to a context, so the lookup works only while one is current, as it
    // is when the render context is created.
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

} // namespace

GlVideoWindow::~GlVideoWindow()
{
    // The release step captures this window, so it must run before the window is gone. render_ is
    // already null if the engine released it earlier.
    if (engine_ && render_)
        engine_->ReleaseRender();
}

void GlVideoWindow::Attach(Engine& engine, std::function<void()> ready)
{
    engine_ = &engine;
    ready_ = std::move(ready);
    if (glReady_) {
        // Qt makes the context current before initializeGL, but not for a call from outside such
        // as this one.
        makeCurrent();
        CreateRenderContext();
    }
}

void GlVideoWindow::initializeGL()
{
    glReady_ = true;
    if (engine_)
        RunGuarded("creating the video renderer", [&] { CreateRenderContext(); });
}

void GlVideoWindow::CreateRenderContext()
{
    mpv_opengl_init_params gl{&ProcAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (Mpv().render_context_create(&render_, engine_->Handle(), params) < 0) {
        render_ = nullptr;
        qWarning("media player: the engine cannot draw with this OpenGL context; playing without video");
    } else {
        Mpv().render_context_set_update_callback(render_, [](void* self) {
            RunGuarded("posting a video update", [&] {
                auto* window = static_cast<GlVideoWindow*>(self);
                // The callback may come from one of libmpv's threads, so the repaint is queued to
                // the window's own thread.
                QMetaObject::invokeMethod(window, [window] { window->update(); }, Qt::QueuedConnection);
            });
        }, this);
        engine_->SetRenderRelease([this] { FreeRenderContext(); });
        RenewExitRoutine(); // the OpenGL driver has just been loaded
    }
    // Called even when creation failed, so the file still plays without a picture; the exchange
    // keeps it from being called twice.
    if (auto ready = std::exchange(ready_, nullptr))
        ready();
}

void GlVideoWindow::FreeRenderContext()
{
    makeCurrent();
    Mpv().render_context_set_update_callback(render_, nullptr, nullptr);
    Mpv().render_context_free(render_);
    render_ = nullptr;
    doneCurrent();
}

void GlVideoWindow::Render(int fbo, QSize size)
{
    mpv_opengl_fbo target{fbo, size.width(), size.height(), 0};
    int flipY = 1; // OpenGL's rows run bottom-up, in the window and in the read-back alike
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    Mpv().render_context_render(render_, params);
}

void GlVideoWindow::paintGL()
{
    RunGuarded("drawing video", [&] {
        if (render_) {
            // The framebuffer is measured in device pixels: a 640x360 window at a ratio of 2 is
            // rendered at 1280x720.
            Render(int(defaultFramebufferObject()), size() * devicePixelRatio());
        } else {
            context()->functions()->glClearColor(0, 0, 0, 1);
            context()->functions()->glClear(GL_COLOR_BUFFER_BIT);
        }
    });
}

QImage GlVideoWindow::RenderToImage()
{
    if (!render_)
        return {};
    makeCurrent();
    QOpenGLFramebufferObject fbo(size() * devicePixelRatio());
    Render(int(fbo.handle()), fbo.size());
    QImage image = fbo.toImage();
    doneCurrent();
    return image;
}

GlVideoView::GlVideoView(QWidget* parent)
    : window_(new GlVideoWindow), container_(QWidget::createWindowContainer(window_, parent))
{
    container_->setFocusPolicy(Qt::StrongFocus);
}

GlVideoView::~GlVideoView()
{
    // The container owns the embedded window, so this deletes both, and the window's destructor
    // frees the render context.
    delete container_.data();
}

void GlVideoView::Attach(Engine& engine, std::function<void()> ready)
{
    if (window_)
        window_->Attach(engine, std::move(ready));
}

bool OpenGLAvailable()
{
    QOpenGLContext probe;
    return probe.create();
}

} // namespace mediaplayer
