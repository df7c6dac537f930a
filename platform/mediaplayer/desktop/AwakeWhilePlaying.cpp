#include "desktop/AwakeWhilePlaying.h"
#include "engine/EngineNames.h"
#include "engine/NoThrow.h"
#include <QEvent>

namespace mediaplayer {

AwakeWhilePlaying::AwakeWhilePlaying(Engine& engine, QWidget* window) : window_(window)
{
    if (window_)
        window_->installEventFilter(this);
    const auto watch = [&](const char* name, bool& value) {
        engine.ObserveFlag(name, [this, &value](bool now) {
            value = now;
            Update();
        });
    };
    watch(property::kPause, paused_);
    watch(property::kIdleActive, idle_);
    watch(property::kVideoSelected, videoTrack_);
    watch(property::kVideoIsImage, stillPicture_);
}

bool AwakeWhilePlaying::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::WindowStateChange)
        RunGuarded("following the window's state", [&] { Update(); });
    return false;
}

void AwakeWhilePlaying::Update()
{
    const bool minimized = window_ && window_->isMinimized();
    inhibitor_.Hold(!paused_ && !idle_ && videoTrack_ && !stillPicture_ && !minimized);
}

} // namespace mediaplayer
