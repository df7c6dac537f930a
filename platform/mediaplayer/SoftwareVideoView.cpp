/*
 * Has libmpv draw into an image in memory and paints that image into a plain widget. An engine
 * update or a resize renders into frame_ and asks for a repaint; paintEvent only copies the image,
 * or fills with black before there is one. Attach calls ready even without a render context, so
 * playback goes on.
 */
#include "SoftwareVideoView.h"
#include "NoThrow.h"
#include <QPainter>

namespace mediaplayer {

SoftwareVideoWidget::SoftwareVideoWidget(QWidget* parent) : QWidget(parent)
{
    // paintEvent covers the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void SoftwareVideoWidget::Attach(Engine& engine, std::function<void()> ready)
{
    render_ = RenderContext::CreateSoftware(engine);
    if (render_)
        render_->OnUpdate(this, [this] { OnEngineUpdate(); });
    ready();
}

void SoftwareVideoWidget::OnEngineUpdate()
{
    if (render_ && render_->HasNewFrame())
        Draw();
}

void SoftwareVideoWidget::Draw()
{
    if (!render_)
        return;
    // Rendered in device pixels to stay sharp: 400x300 at a ratio of 1.5 gives a 600x450 image,
    // which paintEvent fits back into the widget's rectangle.
    const QSize size = (QSizeF(this->size()) * devicePixelRatioF()).toSize();
    if (size.isEmpty())
        return;
    if (frame_.size() != size)
        frame_ = QImage(size, QImage::Format_RGB32);
    if (render_->RenderSoftware(frame_))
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
