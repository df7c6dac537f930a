#include "platform/mediaplayer/video/GlVideoView.h"
#include "platform/mediaplayer/base/ExitRoutines.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/base/OpenTimes.h"
#include "platform/mediaplayer/video/DropsToHost.h"
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QWidget>

namespace mediaplayer {

GlVideoWindow::~GlVideoWindow()
{
    render_.reset(); // while the OpenGL context it was made with still exists
}

void GlVideoWindow::Attach(Engine& engine, VideoView::Prepare prepare, std::function<void()> ready)
{
    engine_ = &engine;
    prepare_ = std::move(prepare);
    ready_ = std::move(ready);
    if (glReady_) {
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
    if (auto prepare = std::exchange(prepare_, nullptr))
        prepare(context()->nativeInterface<QNativeInterface::QEGLContext>() != nullptr);
    render_ = RenderContext::CreateOpenGL(*engine_, {[this] { makeCurrent(); }, [this] { doneCurrent(); }});
    if (render_) {
        render_->OnUpdate(this, [this] { OnEngineUpdate(); });
        connect(this, &QOpenGLWindow::frameSwapped, this, [this] {
            MarkOpenTime("frame-shown");
            render_->ReportShown();
        });
        RenewExitRoutine(); // the OpenGL driver has just been loaded
    }
    if (auto ready = std::exchange(ready_, nullptr))
        ready();
}

void GlVideoWindow::OnEngineUpdate()
{
    // Qt draws nothing while the window is not exposed (minimized, hidden), and the engine would stall
    // waiting for the draw: the frame is taken undrawn, and the expose that ends it draws the latest.
    if (isExposed() && isVisible())
        update();
    else
        SkipFrame();
}

void GlVideoWindow::SkipFrame()
{
    if (!render_)
        return;
    makeCurrent();
    render_->Skip();
    doneCurrent();
}

void GlVideoWindow::exposeEvent(QExposeEvent* event)
{
    QOpenGLWindow::exposeEvent(event);
    // An update asked for just before the window went is dropped by Qt.
    if (!isExposed() || !isVisible())
        RunGuarded("passing over a video frame", [&] { SkipFrame(); });
}

void GlVideoWindow::paintGL()
{
    RunGuarded("drawing video", [&] {
        if (render_) {
            render_->RenderOpenGL(int(defaultFramebufferObject()), size() * devicePixelRatio());
            MarkOpenTime("frame-drawn");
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
    render_->RenderOpenGL(int(fbo.handle()), fbo.size());
    QImage image = fbo.toImage();
    doneCurrent();
    render_->ReportShown();
    return image;
}

GlVideoView::GlVideoView(QWidget* parent)
    : window_(new GlVideoWindow), container_(QWidget::createWindowContainer(window_, parent))
{
    container_->setFocusPolicy(Qt::StrongFocus);
    // Drops over the video belong to the site's host, as over the software path's widget. The
    // container would hand them to the video window, which passes what reaches it (on Wayland) on
    // to the host's window: they would go round.
    container_->setAcceptDrops(false);
    PassDropsToHost(window_, container_);
}

GlVideoView::~GlVideoView()
{
    delete container_.data();
}

void GlVideoView::Attach(Engine& engine, Prepare prepare, std::function<void()> ready)
{
    if (window_)
        window_->Attach(engine, std::move(prepare), std::move(ready));
}

} // namespace mediaplayer
