#pragma once
// What a screen reader user is told as it happens: the changes of one moment (a command, the engine's
// answers to it, a held key's repeats) are gathered and told once they have settled, as one
// utterance for the final state. A file's opening is told with its name and length, a failure at
// once; the position while playing is never told by itself. Only changes are told: the facts' first
// values are not.
#include "platform/mediaplayer/desktop/Playback.h"
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

namespace mediaplayer {

class Announcements {
public:
    // `speak` runs on the GUI thread with each utterance.
    Announcements(const Playback& playback, std::function<void(const QString&)> speak);
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    void Changed(Playback::Fact fact);
    // The engine's reason a file cannot be played, "" as the notice goes.
    void Failed(const std::string& reason);
    // What a key's message over the picture said (control/OnScreenWords.h); a held key's last.
    void Said(const QString& words);

private:
    enum Part : unsigned { kOpened = 1, kClosed = 2, kState = 4, kPosition = 8, kVolume = 16, kMute = 32, kFullScreen = 64, kSaid = 128 };
    template <typename Value> void Compare(std::optional<Value>& known, Value now, Part part);
    void Gather(unsigned parts);
    void Tell();

    const Playback& playback_;
    std::function<void(const QString&)> speak_;
    QTimer settled_;
    unsigned pending_ = 0;
    bool failed_ = false; // the failure told stands for the file's going
    std::optional<bool> loaded_, paused_, muted_, fullScreen_;
    std::optional<long long> volume_;
    QString said_;
    unsigned track_ = 0;
    int lengthWaits_ = 0;
};

} // namespace mediaplayer
