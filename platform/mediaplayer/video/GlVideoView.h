#pragma once
// Video drawn by the engine straight into an OpenGL window (a native child of the site).
#include "platform/mediaplayer/engine/RenderContext.h"
#include "platform/mediaplayer/video/VideoView.h"
#include <QOpenGLWindow>
#include <QPointer>

namespace mediaplayer {

class GlVideoWindow final : public QOpenGLWindow {
public:
    GlVideoWindow() = default;
    ~GlVideoWindow() override;

    void Attach(Engine& engine, VideoView::Prepare prepare, std::function<void()> ready);
    QImage RenderToImage();

protected:
    void initializeGL() override;
    void paintGL() override;
    void exposeEvent(QExposeEvent* event) override;

private:
    void CreateRenderContext();
    void OnEngineUpdate();
    void SkipFrame();

    Engine* engine_ = nullptr;
    VideoView::Prepare prepare_;
    std::function<void()> ready_;
    bool glReady_ = false;
    std::unique_ptr<RenderContext> render_;
};

class GlVideoView final : public VideoView {
public:
    explicit GlVideoView(QWidget* parent);
    ~GlVideoView() override;
    QWidget* Widget() override { return container_; }
    QObject* InputTarget() override { return window_; }
    void Attach(Engine& engine, Prepare prepare, std::function<void()> ready) override;
    QImage Frame() override { return window_ ? window_->RenderToImage() : QImage(); }

private:
    // Both may go with the site before the view does.
    QPointer<GlVideoWindow> window_; // owned by the container
    QPointer<QWidget> container_;
};

} // namespace mediaplayer
