#include "platform/mediaplayer/engine/RenderContext.h"
#include "platform/mediaplayer/base/LogCategories.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/engine/DecoderDisplay.h"
#include "platform/mediaplayer/engine/EngineCore.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <mpv/render_gl.h>

namespace mediaplayer {
namespace {

void* ProcAddress(void*, const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

mpv_render_param NativeDisplay()
{
    const DecoderDisplay display = DisplayForDecoders();
    switch (display.kind) {
    case DecoderDisplay::Kind::X11:
        return {MPV_RENDER_PARAM_X11_DISPLAY, display.connection};
    case DecoderDisplay::Kind::Wayland:
        return {MPV_RENDER_PARAM_WL_DISPLAY, display.connection};
    case DecoderDisplay::Kind::None:
        break;
    }
    return {MPV_RENDER_PARAM_INVALID, nullptr};
}

// The engine's render context for `params`; null, with the reason logged, where it refuses.
mpv_render_context* Made(mpv_handle* core, mpv_render_param* params, const char* drawing)
{
    mpv_render_context* context = nullptr;
    const int result = Mpv().render_context_create(&context, core, params);
    if (result >= 0)
        return context;
    qCWarning(engineLog, "the engine cannot draw %s (%s); playing without video", drawing, Mpv().error_string(result));
    return nullptr;
}

} // namespace

struct RenderContext::Native {
    mpv_render_context* context = nullptr; // null once freed
};

std::unique_ptr<RenderContext> RenderContext::Wrap(Engine& engine, Native made, GlContextScope scope)
{
    if (!made.context)
        return nullptr;
    return std::unique_ptr<RenderContext>(new RenderContext(engine, made, std::move(scope)));
}

std::unique_ptr<RenderContext> RenderContext::CreateOpenGL(Engine& engine, GlContextScope scope)
{
    mpv_opengl_init_params gl{&ProcAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        NativeDisplay(),
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    return Wrap(engine, {Made(engine.core_->made, params, "with this OpenGL context")}, std::move(scope));
}

std::unique_ptr<RenderContext> RenderContext::CreateSoftware(Engine& engine)
{
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    return Wrap(engine, {Made(engine.core_->made, params, "into memory")}, {});
}

RenderContext::RenderContext(Engine& engine, Native made, GlContextScope scope)
    : engine_(engine), native_(std::make_unique<Native>(made)), scope_(std::move(scope))
{
    engine_.SetRenderRelease([this] { Free(); });
    // The engine waits for a frame to be reported shown only once some frame has been; until then it
    // counts a frame as shown when it is taken. So its clock started while the first frame was still
    // being drawn (40 to 110 ms here: the scaler's set-up, the controller's first glyphs), and the
    // next frames came too late and were dropped. Reported once now, the first frame is waited for
    // like every other.
    ReportShown();
}

RenderContext::~RenderContext()
{
    engine_.ReleaseRender(); // frees this one, unless the engine's shutdown already has
}

void RenderContext::Free()
{
    if (!native_->context)
        return;
    if (scope_.makeCurrent)
        scope_.makeCurrent();
    DetachVideoOutput();
    Mpv().render_context_set_update_callback(native_->context, nullptr, nullptr);
    Mpv().render_context_free(native_->context);
    native_->context = nullptr;
    if (scope_.doneCurrent)
        scope_.doneCurrent();
}

namespace {

// What the thread freeing the render context waits for: a frame to take, or the engine done with it.
struct DetachWait {
    std::mutex lock;
    std::condition_variable changed;
    bool frame = false;
    bool detached = false;

    void Set(bool DetachWait::*what)
    {
        {
            std::lock_guard guard(lock);
            this->*what = true;
        }
        changed.notify_one();
    }
};

} // namespace

void RenderContext::DetachVideoOutput()
{
    DetachWait wait;
    Mpv().render_context_set_update_callback(native_->context, [](void* w) {
        static_cast<DetachWait*>(w)->Set(&DetachWait::frame);
    }, &wait);
    std::thread detach;
    try {
        detach = std::thread([&] {
            engine_.SetProperty(property::kVid, "no");
            engine_.SetProperty(property::kVo, "null");
            wait.Set(&DetachWait::detached);
        });
    } catch (const std::system_error& e) {
        qCWarning(engineLog, "cannot start a thread to let go of the video (%s)", e.what());
        wait.detached = true;
    }
    std::unique_lock guard(wait.lock);
    for (;;) {
        wait.changed.wait(guard, [&] { return wait.frame || wait.detached; });
        if (!std::exchange(wait.frame, false) && wait.detached)
            break;
        guard.unlock();
        Skip();
        guard.lock();
    }
    guard.unlock();
    if (detach.joinable())
        detach.join();
}

void RenderContext::OnUpdate(QObject* receiver, std::function<void()> changed)
{
    calls_ = new GuiCalls(receiver);
    changed_ = std::move(changed);
    // Runs on the engine's threads: only posts to the receiver's.
    Mpv().render_context_set_update_callback(native_->context, [](void* self) {
        RunGuarded("posting a video update", [&] {
            auto* render = static_cast<RenderContext*>(self);
            render->calls_->Post([changed = render->changed_] { RunGuarded("drawing video", changed); });
        });
    }, this);
}

bool RenderContext::HasNewFrame()
{
    return native_->context && (Mpv().render_context_update(native_->context) & MPV_RENDER_UPDATE_FRAME);
}

bool RenderContext::RenderOpenGL(int fbo, QSize size)
{
    if (!native_->context)
        return false;
    mpv_opengl_fbo target{fbo, size.width(), size.height(), 0};
    int flipY = 1; // OpenGL's rows run bottom-up, in the window and in the read-back alike
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    return Mpv().render_context_render(native_->context, params) >= 0;
}

bool RenderContext::RenderSoftware(QImage& image)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the frame format assumes little-endian pixels");
    if (!native_->context || image.format() != QImage::Format_RGB32)
        return false;
    int dims[2] = {image.width(), image.height()};
    std::size_t stride = std::size_t(image.bytesPerLine());
    char format[] = "bgr0"; // QImage's RGB32 in memory order on little-endian machines
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, dims},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, image.bits()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    return Mpv().render_context_render(native_->context, params) >= 0;
}

void RenderContext::SizeSoftware(QSize size)
{
    constexpr qint64 kPixelsPerSlice = 1'000'000;
    const qint64 pixels = qint64(std::max(size.width(), 1)) * std::max(size.height(), 1);
    const qint64 slices = (pixels + kPixelsPerSlice - 1) / kPixelsPerSlice;
    const int threads = int(std::clamp<qint64>(slices, 1, std::max(QThread::idealThreadCount(), 1)));
    if (threads == scalerThreads_)
        return;
    // Not waited for: set and waited for here, the GUI thread could wait for a core that waits for a
    // frame to be taken on this very thread. The render context is made before the core starts.
    if (engine_.SetSoon(property::kScalerThreads, std::to_string(threads)))
        scalerThreads_ = threads;
}

bool RenderContext::Skip()
{
    if (!native_->context)
        return false;
    int skip = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    const bool taken = Mpv().render_context_render(native_->context, params) >= 0;
    ReportShown();
    return taken;
}

void RenderContext::ReportShown()
{
    if (native_->context)
        Mpv().render_context_report_swap(native_->context);
}

} // namespace mediaplayer
