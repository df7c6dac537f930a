/*
 * Takes a control from saved settings to playback through the states Created, Loaded, Starting and
 * Ready, or Failed. Load must succeed before Activate, which puts off starting the engine and
 * making the view until the site is on screen. Whichever of the two finishes second attaches the
 * view, and the view's ready callback loads the path kept in pendingPath_. Until then Open only
 * replaces that path.
 */
#include "Player.h"
#include "EngineOptions.h"
#include "GlVideoView.h"
#include "InputForwarder.h"
#include "LocalFileArgument.h"
#include "SavedState.h"
#include "SoftwareVideoView.h"
#include "WhenOnScreen.h"
#include <QPointer>

namespace mediaplayer {

Player::Player(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}

Player::~Player()
{
    // Views free their render contexts through the engine, so they go first.
    view_.reset();
    engine_->Shutdown();
}

bool Player::Load(std::span<const std::byte> savedState)
{
    if (state_ != State::Created)
        return false;
    const auto parsed = ParseSavedState(savedState);
    if (!parsed)
        return false;
    const auto settings = SettingsFromSavedState(*parsed);
    if (!settings || !ApplyFixedOptions(*engine_) || !ApplySettings(*engine_, *settings))
        return false;
    settings_ = *settings;
    state_ = State::Loaded;
    // A path opened before the settings were loaded takes precedence over the saved one.
    if (!settings_.url.empty() && !pendingPath_)
        pendingPath_ = settings_.url;
    return true;
}

bool Player::Activate(QWidget* site)
{
    if (state_ != State::Loaded || !site)
        return false;
    // Installed before the start, so that events drained as soon as the handle is published
    // already reach OnEvent.
    engine_->SetEventHandler([this](const mpv_event& event) { OnEvent(event); });
    state_ = State::Starting;
    // The rest waits until the window is on screen: loading the engine and the OpenGL driver takes
    // several times longer than showing the window itself.
    WhenOnScreen(site, &deferred_, std::chrono::seconds(1), [this, site = QPointer<QWidget>(site)] {
        // The site may be destroyed during the wait; the QPointer is then null and the engine
        // starts without a view.
        engine_->StartInitialize([this](bool ok) { OnEngineStarted(ok); });
        if (site && settings_.controller != ControllerMode::NoVideo)
            MakeView(site);
    });
    return true;
}

void Player::MakeView(QWidget* site)
{
    if (OpenGLAvailable()) {
        view_ = std::make_unique<GlVideoView>(site);
        renderer_ = "opengl";
    } else {
        view_ = std::make_unique<SoftwareVideoView>(site);
        renderer_ = "software";
    }
    PlaceInSite(site, view_->Widget());
    if (settings_.enabled)
        new InputForwarder(*engine_, view_->InputTarget());
    fullScreen_.emplace(site, view_->Widget());
    // True if the engine reported its start before the view existed; otherwise OnEngineStarted
    // does the attaching.
    if (engineStarted_)
        view_->Attach(*engine_, [this] { OnRenderReady(); });
}

void Player::OnEngineStarted(bool ok)
{
    if (!ok) {
        qWarning("media player: the engine did not start");
        state_ = State::Failed;
        return;
    }
    engineStarted_ = true;
    // libmpv now sends a property event when the value changes, which OnEvent turns into showing
    // or leaving full screen.
    Mpv().observe_property(engine_->Handle(), 0, "fullscreen", MPV_FORMAT_FLAG);
    if (view_)
        view_->Attach(*engine_, [this] { OnRenderReady(); });
    else if (settings_.controller == ControllerMode::NoVideo)
        OnRenderReady();
    // otherwise the view attaches itself once it is made
}

void Player::OnRenderReady()
{
    state_ = State::Ready;
    // Emptied before loading, so a path is loaded from here once.
    if (auto path = std::exchange(pendingPath_, std::nullopt))
        LoadNow(*path);
}

void Player::OnEvent(const mpv_event& event)
{
    if (event.event_id != MPV_EVENT_PROPERTY_CHANGE || !fullScreen_)
        return;
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    // The format is checked before data is read, because a property without a value arrives as
    // MPV_FORMAT_NONE with no flag behind the pointer.
    if (property->format == MPV_FORMAT_FLAG && std::string_view(property->name) == "fullscreen")
        fullScreen_->Show(*static_cast<const int*>(property->data) != 0);
}

bool Player::Open(const std::string& path)
{
    if (path.empty()) {
        Close();
        return true;
    }
    switch (state_) {
    case State::Ready:
        return LoadNow(path);
    case State::Failed:
        return false;
    // Covers Created, Loaded and Starting; true here means the path was kept, not that it loaded.
    default:
        pendingPath_ = path; // the latest write wins
        return true;
    }
}

bool Player::LoadNow(const std::string& path)
{
    const std::string argument = LocalFileArgument(path);
    // pause is set before loadfile so that a file without autoStart opens paused instead of
    // playing briefly. If setting it fails, the file is not loaded.
    return engine_->SetProperty("pause", settings_.autoStart ? "no" : "yes")
        && engine_->Command({"loadfile", argument.c_str(), "replace"});
}

void Player::Close()
{
    // Before Ready no file has been loaded, so forgetting the kept path is enough.
    pendingPath_.reset();
    if (state_ == State::Ready)
        engine_->Command({"stop"});
}

} // namespace mediaplayer
