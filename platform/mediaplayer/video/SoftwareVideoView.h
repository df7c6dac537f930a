#pragma once
// Video drawn by the engine into memory and painted by a plain widget, for displays
// without OpenGL.
#include "platform/mediaplayer/engine/RenderContext.h"
#include "platform/mediaplayer/video/VideoView.h"
#include <QPointer>
#include <QWidget>

namespace mediaplayer {

class SoftwareVideoWidget final : public QWidget {
public:
    explicit SoftwareVideoWidget(QWidget* parent);

    void Attach(Engine& engine, const VideoView::Prepare& prepare, std::function<void()> ready);
    QImage Frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnEngineUpdate();
    void Draw();
    QSize DrawingSize() const; // in device pixels

    std::unique_ptr<RenderContext> render_;
    QImage frame_;
    bool shown_ = false; // Qt hides the widget while its window is minimized or not exposed
    bool stale_ = false; // frames were passed over while hidden
};

class SoftwareVideoView final : public VideoView {
public:
    explicit SoftwareVideoView(QWidget* parent) : widget_(new SoftwareVideoWidget(parent)) {}
    ~SoftwareVideoView() override { delete widget_.data(); }
    QWidget* Widget() override { return widget_; }
    QObject* InputTarget() override { return widget_; }
    void Attach(Engine& engine, Prepare prepare, std::function<void()> ready) override
    {
        if (widget_)
            widget_->Attach(engine, prepare, std::move(ready));
    }
    QImage Frame() override { return widget_ ? widget_->Frame() : QImage(); }

private:
    QPointer<SoftwareVideoWidget> widget_; // may go with the site before the view does
};

} // namespace mediaplayer
