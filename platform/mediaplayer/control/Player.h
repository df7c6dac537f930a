#pragma once
// The player behind the control: settings, video view, input and the engine's life.
#include "platform/mediaplayer/control/AccessiblePlayer.h"
#include "platform/mediaplayer/control/CutShort.h"
#include "platform/mediaplayer/control/FailureNotice.h"
#include "platform/mediaplayer/control/PlayerSettings.h"
#include "platform/mediaplayer/control/StopKeepsFile.h"
#include "platform/mediaplayer/control/SubtitleDrops.h"
#include "platform/mediaplayer/control/SubtitleGate.h"
#include "platform/mediaplayer/desktop/Playback.h"
#include "platform/mediaplayer/engine/Engine.h"
#include "platform/mediaplayer/memory/HeapTrim.h"
#include "platform/mediaplayer/video/DrawingPath.h"
#include "platform/mediaplayer/video/FullScreenSwitcher.h"
#include "platform/mediaplayer/video/VideoView.h"
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <span>

class QWidget;

namespace mediaplayer {

// Made at their stages and only owned here: each follows the engine by itself.
class AwakeWhilePlaying;
class IdleScreen;
class MediaControls;
class OpenGuard;

class Player {
public:
    explicit Player(std::unique_ptr<Engine> engine);
    ~Player();

    bool Load(std::span<const std::byte> savedState); // false, with the cause logged, leaves it unloaded
    bool Activate(QWidget* site);                     // returns before the engine has started
    bool Open(const std::string& path);               // remembered until the player is ready
    void Close();

    bool Ready() const { return stage_ == Stage::Ready; }
    std::optional<std::string> Property(const char* name) const { return engine_->Property(name); }
    std::optional<std::string> Expanded(const char* text) const { return engine_->Expanded(text); }
    QImage Frame() { return view_ ? view_->Frame() : QImage(); }
    QWidget* VideoWidget() { return view_ ? view_->Widget() : nullptr; }
    QObject* InputTarget() { return view_ ? view_->InputTarget() : nullptr; }
    std::string RendererName() const { return path_ ? PathName(*path_) : "none"; }
    std::string FailureShown() const { return failureNotice_ ? failureNotice_->Text() : std::string(); }
    std::string SubtitleRefused() const { return subtitleGate_ ? subtitleGate_->LastRefusal() : std::string(); }
    // Before the engine has started, every drop is media for the host.
    DropUse UseOfDrop(std::span<const std::string> files, DropStep step)
    {
        return subtitleDrops_ ? subtitleDrops_->UseOf(files, step) : DropUse::OpenAsMedia;
    }

private:
    // Each stage is left only for the next one, or for Failed:
    // Created -Load-> Loaded -Activate-> Placed -site on screen-> Starting -engine started->
    // Attaching -render context made-> Ready.
    enum class Stage {
        Created,   // nothing read yet
        Loaded,    // settings read and handed to the engine
        Placed,    // in its site, waiting for the site to be on screen
        Starting,  // the view is made and the engine's core being made
        Attaching, // the core is made; the view is making its render context
        Initializing, // the render context is there for the core's first display; the core starting
        Ready,     // URL writes load at once
        Failed,    // the engine did not start, or the site went before the player was ready
    };

    void OnScreen(QWidget* site);
    // True when the player is still at `stage` and the engine's step that ends it went well; a
    // failed step fails the player.
    bool StepWent(Stage stage, bool ok);
    void OnEngineMade(bool ok);
    void OnRenderReady();
    void OnEngineStarted(bool ok);
    void OnSiteGone();
    void MakeView(QWidget* site, DrawingPath path);
    bool LoadNow(const std::string& path);

    std::unique_ptr<Engine> engine_;
    Playback playback_; // observed once the engine has started
    QObject deferred_; // work queued for later, dropped with the player
    Stage stage_ = Stage::Created;
    PlayerSettings settings_;
    std::optional<std::string> pendingPath_; // opened on reaching Ready; the latest write wins
    std::unique_ptr<VideoView> view_;        // none without video; its widget belongs to the site once placed
    std::optional<FullScreenSwitcher> fullScreen_;
    std::optional<DrawingPath> path_; // none without video
    std::optional<FailureNotice> failureNotice_; // once the engine has started
    std::optional<SubtitleGate> subtitleGate_;   // once the engine has started
    std::unique_ptr<OpenGuard> openGuard_;       // once the engine has started
    HeapTrim heapTrim_;                        // given back as the player rests
    std::unique_ptr<AwakeWhilePlaying> awake_;   // once the engine has started, with video
    std::optional<StopKeepsFile> stopKeepsFile_;      // once the engine has started
    std::optional<CutShort> cutShort_;           // once the engine has started
    std::unique_ptr<IdleScreen> idleScreen_;     // once the engine draws
    std::optional<SubtitleDrops> subtitleDrops_; // once the engine has started
    std::unique_ptr<MediaControls> mediaControls_; // once the engine has started, video or not
    std::optional<AccessiblePlayer> accessible_;   // with the view
    QPointer<QWidget> site_;
};

} // namespace mediaplayer
