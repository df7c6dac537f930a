#include "SoftwareVideoView.h"
#include "Engine.h"
#include "NoThrow.h"
#include <QPainter>

namespace mediaplayer {

SoftwareVideoWidget::SoftwareVideoWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

SoftwareVideoWidget::~SoftwareVideoWidget()
{
    if (engine_ && render_)
        engine_->ReleaseRender();
}

void SoftwareVideoWidget::Attach(Engine& engine, std::function<void()> ready)
{
    engine_ = &engine;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (Mpv().render_context_create(&render_, engine.Handle(), params) < 0) {
        render_ = nullptr;
        qWarning("media player: the engine cannot draw into memory; playing without video");
    } else {
        Mpv().render_context_set_update_callback(render_, [](void* self) {
            RunGuarded("posting a video update", [&] {
                auto* widget = static_cast<SoftwareVideoWidget*>(self);
                QMetaObject::invokeMethod(widget, [widget] {
                    RunGuarded("drawing video", [&] { widget->OnEngineUpdate(); });
                }, Qt::QueuedConnection);
            });
        }, this);
        engine.SetRenderRelease([this] { FreeRenderContext(); });
    }
    ready();
}

void SoftwareVideoWidget::FreeRenderContext()
{
    Mpv().render_context_set_update_callback(render_, nullptr, nullptr);
    Mpv().render_context_free(render_);
    render_ = nullptr;
}

void SoftwareVideoWidget::OnEngineUpdate()
{
    if (render_ && (Mpv().render_context_update(render_) & MPV_RENDER_UPDATE_FRAME))
        Draw();
}

void SoftwareVideoWidget::Draw()
{
    if (!render_)
        return;
    const QSize size = (QSizeF(this->size()) * devicePixelRatioF()).toSize();
    if (size.isEmpty())
        return;
    if (frame_.size() != size)
        frame_ = QImage(size, QImage::Format_RGB32);
    int dims[2] = {size.width(), size.height()};
    std::size_t stride = std::size_t(frame_.bytesPerLine());
    char format[] = "bgr0"; // QImage's RGB32 in memory order on little-endian machines
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the frame format assumes little-endian pixels");
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, dims},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, frame_.bits()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (Mpv().render_context_render(render_, params) >= 0)
        update();
}

void SoftwareVideoWidget::paintEvent(QPaintEvent*)
{
    RunGuarded("painting video", [&] {
        QPainter painter(this);
        if (frame_.isNull())
            painter.fillRect(rect(), Qt::black);
        else
            painter.drawImage(rect(), frame_);
    });
}

void SoftwareVideoWidget::resizeEvent(QResizeEvent*)
{
    // The engine redraws only on new frames; a paused video must be redrawn at the new size.
    RunGuarded("redrawing video", [&] { Draw(); });
}

} // namespace mediaplayer
