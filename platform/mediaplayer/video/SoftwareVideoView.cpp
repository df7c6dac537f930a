#include "platform/mediaplayer/video/SoftwareVideoView.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/base/OpenTimes.h"
#include <QPainter>

namespace mediaplayer {

SoftwareVideoWidget::SoftwareVideoWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void SoftwareVideoWidget::Attach(Engine& engine, const VideoView::Prepare& prepare, std::function<void()> ready)
{
    prepare(false);
    render_ = RenderContext::CreateSoftware(engine);
    if (render_) {
        render_->OnUpdate(this, [this] { OnEngineUpdate(); });
        render_->SizeSoftware(DrawingSize());
    }
    ready();
}

void SoftwareVideoWidget::OnEngineUpdate()
{
    if (!render_ || !render_->HasNewFrame())
        return;
    if (shown_) {
        Draw();
    } else {
        // The engine waits for each frame to be taken; drawing what nobody sees would only cost.
        render_->Skip();
        stale_ = true;
    }
}

void SoftwareVideoWidget::Draw()
{
    if (!render_)
        return;
    const QSize size = DrawingSize();
    if (size.isEmpty())
        return;
    if (frame_.size() != size)
        frame_ = QImage(size, QImage::Format_RGB32);
    stale_ = false;
    if (render_->RenderSoftware(frame_)) {
        MarkOpenTime("frame-drawn");
        update();
    }
    render_->ReportShown(); // drawn; painting the image costs little more
}

QSize SoftwareVideoWidget::DrawingSize() const
{
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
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
    MarkOpenTime("frame-shown"); // Qt hands the window's picture to the display right after
}

void SoftwareVideoWidget::showEvent(QShowEvent*)
{
    shown_ = true;
    if (stale_) // shown again after frames went by: the latest one at once, paused or not
        RunGuarded("redrawing video", [&] { Draw(); });
}

void SoftwareVideoWidget::hideEvent(QHideEvent*)
{
    shown_ = false;
}

void SoftwareVideoWidget::resizeEvent(QResizeEvent*)
{
    // The engine redraws only on new frames; a paused video must be redrawn at the new size.
    RunGuarded("redrawing video", [&] {
        if (render_)
            render_->SizeSoftware(DrawingSize());
        Draw();
    });
}

} // namespace mediaplayer
