#pragma once
// Keeps the screen awake while a film plays: a video track that is not a still picture or cover
// art, not paused, in a window that is not minimized. Everything else lets the screen saver in.
#include "platform/mediaplayer/desktop/ScreenSaverInhibitor.h"
#include "platform/mediaplayer/engine/Engine.h"
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace mediaplayer {

class AwakeWhilePlaying final : public QObject {
public:
    // The engine has started; `window` is the window the film is shown in.
    AwakeWhilePlaying(Engine& engine, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();

    ScreenSaverInhibitor inhibitor_;
    QPointer<QWidget> window_;
    bool paused_ = true;
    bool idle_ = true;
    bool videoTrack_ = false;
    bool stillPicture_ = false;
};

} // namespace mediaplayer
