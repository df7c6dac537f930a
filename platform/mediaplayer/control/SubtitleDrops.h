#pragma once
// Subtitle files dropped anywhere in the window the player sits in (the picture, or the host's own
// controls beside it) join the file loaded (the engine's sub-add, shown at once): they are never
// opened as media, and the host never hears of them. With nothing loaded they are refused
// ("no drop"); each passes the subtitle gate first. Any other drop goes on to the host as before. A subtitle is a file the
// engine would read as one by its name's ending; external sound tracks are not told apart, and open
// as media.
#include "platform/mediaplayer/control/SubtitleGate.h"
#include "platform/mediaplayer/engine/Engine.h"
#include <QObject>
#include <QPointer>
#include <string_view>

class QWidget;

namespace mediaplayer {

// By the engine's own list of subtitle endings (libmpv 0.35), in any case.
bool IsSubtitleFile(std::string_view path);

class SubtitleDrops final : public QObject {
public:
    // The engine has started. Watches drops on every widget of `site`'s window, ahead of any
    // watcher the host has put on them, until the site goes.
    SubtitleDrops(Engine& engine, SubtitleGate& gate, QWidget* site);
    ~SubtitleDrops() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Engine& engine_;
    SubtitleGate& gate_;
    QPointer<QWidget> site_;
    bool loaded_ = false; // a file was loaded as the drag came
};

} // namespace mediaplayer
