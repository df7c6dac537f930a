#include "platform/mediaplayer/desktop/AwakeWhilePlaying.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include <QEvent>

namespace mediaplayer {

AwakeWhilePlaying::AwakeWhilePlaying(Engine& engine, QWidget* window) : window_(window)
{
    if (window_)
        window_->installEventFilter(this);
    for (const auto& [name, value] : {std::pair{property::kPause, &paused_}, std::pair{property::kIdleActive, &idle_},
                                      std::pair{property::kVideoSelected, &videoTrack_},
                                      std::pair{property::kVideoIsImage, &stillPicture_}})
        engine.Follow(name, *value, [this] { Update(); });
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
