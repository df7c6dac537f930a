#pragma once
// The player behind the control: settings, video view, input and the engine's life.
#include "Engine.h"
#include "FullScreenSwitcher.h"
#include "PlayerSettings.h"
#include "VideoView.h"
#include <QObject>
#include <memory>
#include <optional>
#include <span>

class QWidget;

namespace mediaplayer {

class Player {
public:
    explicit Player(std::unique_ptr<Engine> engine);
    ~Player();

    bool Load(std::span<const std::byte> savedState); // false leaves the player unloaded
    bool Activate(QWidget* site);                     // returns before the engine has started
    bool Open(const std::string& path);               // remembered until the engine is ready
    void Close();

    bool Ready() const { return state_ == State::Ready; }
    std::optional<std::string> Property(const char* name) const { return engine_->Property(name); }
    QImage Frame() { return view_ ? view_->Frame() : QImage(); }
    QWidget* VideoWidget() { return view_ ? view_->Widget() : nullptr; }
    QObject* InputTarget() { return view_ ? view_->InputTarget() : nullptr; }
    std::string RendererName() const { return renderer_; }

private:
    enum class State { Created, Loaded, Starting, Ready, Failed };

    void MakeView(QWidget* site);
    void OnEngineStarted(bool ok);
    void OnRenderReady();
    void OnEvent(const mpv_event& event);
    bool LoadNow(const std::string& path);

    std::unique_ptr<Engine> engine_;
    QObject deferred_; // work queued for later, dropped with the player
    State state_ = State::Created;
    bool engineStarted_ = false;
    PlayerSettings settings_;
    std::unique_ptr<VideoView> view_; // its widget belongs to the site once placed
    std::optional<FullScreenSwitcher> fullScreen_;
    std::optional<std::string> pendingPath_;
    std::string renderer_ = "none";
};

} // namespace mediaplayer
