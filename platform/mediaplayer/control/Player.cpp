#include "platform/mediaplayer/control/Player.h"
#include "platform/mediaplayer/base/LogCategories.h"
#include "platform/mediaplayer/base/OpenTimes.h"
#include "platform/mediaplayer/control/EngineOptions.h"
#include "platform/mediaplayer/control/IdleScreen.h"
#include "platform/mediaplayer/control/LocalFileArgument.h"
#include "platform/mediaplayer/control/MetadataLimits.h"
#include "platform/mediaplayer/control/OnScreenWords.h"
#include "platform/mediaplayer/control/OpenGuard.h"
#include "platform/mediaplayer/control/SavedState.h"
#include "platform/mediaplayer/desktop/AwakeWhilePlaying.h"
#include "platform/mediaplayer/desktop/MediaControls.h"
#include "platform/mediaplayer/desktop/ScreenshotNames.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "platform/mediaplayer/engine/EngineValues.h"
#include "platform/mediaplayer/input/InputForwarder.h"
#include "platform/mediaplayer/memory/HeapTrim.h"
#include "platform/mediaplayer/memory/ProbeBlocks.h"
#include "platform/mediaplayer/video/DrawingPath.h"
#include "platform/mediaplayer/video/GlVideoView.h"
#include "platform/mediaplayer/video/SoftwareVideoView.h"
#include "platform/mediaplayer/video/WhenOnScreen.h"
#include <QPointer>

namespace mediaplayer {

Player::Player(std::unique_ptr<Engine> engine) : engine_(std::move(engine)), playback_(*engine_)
{
    playback_.Watch([this](Playback::Fact fact) {
        if (fact == Playback::Fact::FullScreen && fullScreen_)
            fullScreen_->Show(playback_.FullScreen());
    });
}

Player::~Player()
{
    // Views free their render contexts through the engine, so they go first; the media controls read
    // the engine from the thread that answers the bus.
    view_.reset();
    mediaControls_.reset();
    engine_->Shutdown();
}

bool Player::Load(std::span<const std::byte> savedState)
{
    if (stage_ != Stage::Created) {
        qCWarning(controlLog, "the saved state is read once only");
        return false;
    }
    const auto parsed = ParseSavedState(savedState);
    if (!parsed) {
        qCWarning(controlLog, "the saved state is not laid out as the player writes it");
        return false;
    }
    const auto settings = SettingsFromSavedState(*parsed);
    if (!settings) {
        qCWarning(controlLog, "the saved state holds a setting the player cannot honour");
        return false;
    }
    // The option the engine refused is logged by the engine.
    if (!ApplyFixedOptions(*engine_) || !ApplySettings(*engine_, *settings))
        return false;
    settings_ = *settings;
    stage_ = Stage::Loaded;
    if (!settings_.url.empty() && !pendingPath_)
        pendingPath_ = settings_.url;
    return true;
}

bool Player::Activate(QWidget* site)
{
    if (stage_ != Stage::Loaded || !site)
        return false;
    stage_ = Stage::Placed;
    site_ = site;
    QObject::connect(site, &QObject::destroyed, &deferred_, [this] { OnSiteGone(); });
    // The rest waits until the window is on screen: loading the engine and the OpenGL driver takes
    // several times longer than showing the window itself.
    WhenOnScreen(site, &deferred_, std::chrono::seconds(1), [this, site = QPointer<QWidget>(site)] { OnScreen(site); });
    return true;
}

void Player::OnScreen(QWidget* site)
{
    if (stage_ != Stage::Placed)
        return;
    stage_ = Stage::Starting;
    engine_->StartMaking([this](bool ok) { OnEngineMade(ok); });
    const DrawingPath path = ChosenDrawingPath(); // even without video: it reaps the renderer probe
    if (settings_.controller != ControllerMode::NoVideo)
        MakeView(site, path);
}

void Player::MakeView(QWidget* site, DrawingPath path)
{
    path_ = path;
    if (path == DrawingPath::OpenGL)
        view_ = std::make_unique<GlVideoView>(site);
    else
        view_ = std::make_unique<SoftwareVideoView>(site);
    if (settings_.enabled) {
        new InputForwarder(*engine_, view_->InputTarget());
        if (view_->Widget() != view_->InputTarget())
            new InputForwarder(*engine_, view_->Widget());
    }
    accessible_.emplace(*engine_, playback_, view_->Widget(), view_->InputTarget(), site->window());
    PlaceInSite(site, view_->Widget());
    fullScreen_.emplace(site, view_->Widget());
}

bool Player::StepWent(Stage stage, bool ok)
{
    if (stage_ != stage)
        return false;
    if (!ok) // the engine has logged why
        stage_ = Stage::Failed;
    return ok;
}

void Player::OnEngineMade(bool ok)
{
    if (!StepWent(Stage::Starting, ok))
        return;
    stage_ = Stage::Attaching;
    if (!view_) {
        OnRenderReady(); // no video to draw
        return;
    }
    // A refusal is logged; the engine then decodes as before.
    view_->Attach(*engine_, [this](bool egl) { ApplyDrawingPathOptions(*engine_, *path_, egl); },
                  [this] { OnRenderReady(); });
}

void Player::OnRenderReady()
{
    if (stage_ != Stage::Attaching)
        return;
    stage_ = Stage::Initializing;
    // A file without video still gets the picture area: its cover art, the controller and the
    // engine's messages are drawn there, so a sound file or a failure never looks like nothing.
    // Asked for before the core starts, and after the render context exists: the core makes its
    // display as it first goes idle, and without a render context it gives the picture area up.
    if (view_)
        engine_->SetOption(property::kForceWindow, "yes");
    engine_->StartInitialize([this](bool ok) { OnEngineStarted(ok); });
}

void Player::OnEngineStarted(bool ok)
{
    if (!StepWent(Stage::Initializing, ok))
        return;
    // From here each room follows the engine's events by itself; a file event's run in the order made.
    engine_->ObserveFiles({
        .started = [this](int64_t) { heapTrim_.FileStarted(); },
        .ended = [this](const FileEnd&) { heapTrim_.FileEnded(); },
    });
    failureNotice_.emplace(*engine_);
    failureNotice_->Watch([this](const std::string& reason) {
        if (accessible_)
            accessible_->ShowFailure(reason);
    });
    stopKeepsFile_.emplace(*engine_, [this](bool stopped, bool atEnd) {
        // A file cut short is let go with the failed-file notice, not kept at its start.
        if (const auto failure = stopped && atEnd ? cutShort_->Failure() : std::nullopt) {
            failureNotice_->Show(*failure);
            engine_->Post({command::kStop});
            return;
        }
        playback_.ShowStopped(stopped, atEnd);
    });
    subtitleGate_.emplace(*engine_);
    openGuard_ = std::make_unique<OpenGuard>(*engine_, *failureNotice_, *subtitleGate_);
    openGuard_->Install(); // a refusal is logged; files then open unguarded
    NameScreenshotsPerFile(*engine_); // a refusal is logged; pictures then take the film's whole name
    KeepFormatProbesOnHeap(*engine_); // a refusal is logged; the probe's buffer is then mapped apart
    LimitMetadata(*engine_);          // a refusal is logged; the controller then draws what files say
    cutShort_.emplace(*engine_);
    if (view_ && view_->Widget())
        awake_ = std::make_unique<AwakeWhilePlaying>(*engine_, view_->Widget()->window());
    subtitleDrops_.emplace(*engine_, *subtitleGate_);
    mediaControls_ = std::make_unique<MediaControls>(playback_, site_ ? site_->window() : nullptr);
    playback_.StopWith([this] { stopKeepsFile_->Stop(); });
    playback_.Observe();
    if (view_) {
        WatchFilesForDrawingPath(*engine_, *path_); // a refusal is logged; large frames then come whole
        idleScreen_ = std::make_unique<IdleScreen>(*engine_, settings_.controller == ControllerMode::Always);
    }
    stage_ = Stage::Ready;
    if (auto path = std::exchange(pendingPath_, std::nullopt))
        LoadNow(*path);
}

void Player::OnSiteGone()
{
    // The host is closing: with nowhere to show it, nothing will play.
    if (stage_ == Stage::Placed || stage_ == Stage::Starting || stage_ == Stage::Attaching
        || stage_ == Stage::Initializing)
        stage_ = Stage::Failed;
}

bool Player::Open(const std::string& path)
{
    MarkOpenTime("url");
    if (path.empty()) {
        Close();
        return true;
    }
    switch (stage_) {
    case Stage::Ready:
        return LoadNow(path);
    case Stage::Failed:
        return false;
    default:
        pendingPath_ = path;
        return true;
    }
}

bool Player::LoadNow(const std::string& path)
{
    const std::string argument = LocalFileArgument(path);
    stopKeepsFile_->Opening(); // ahead of the file, however fast it reaches its end
    const bool posted = engine_->Post({command::kSet, property::kPause, FlagValue(!settings_.autoStart)})
        && engine_->Post({command::kLoadFile, argument.c_str(), command::kReplace});
    MarkOpenTime("loadfile");
    return posted;
}

void Player::Close()
{
    pendingPath_.reset();
    if (failureNotice_)
        failureNotice_->Clear();
    if (stage_ == Stage::Ready)
        engine_->Post({command::kStop});
}

} // namespace mediaplayer
