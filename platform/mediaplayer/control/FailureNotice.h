#pragma once
// A file the engine cannot play is announced where the picture would be: a message on the engine's
// own on-screen display, with the reason in the window's language (control/OnScreenWords.h). It stays until the next file starts or the media
// is closed, so a user who looks away still sees what happened. The host is told nothing; assistive
// technologies are, through Watch.
#include "platform/mediaplayer/engine/Engine.h"
#include <functional>
#include <string>

namespace mediaplayer {

class FailureNotice {
public:
    // The engine has started. Shows the engine's reason as a file fails, clears it as one starts.
    explicit FailureNotice(Engine& engine);
    FailureNotice(const FailureNotice&) = delete;
    FailureNotice& operator=(const FailureNotice&) = delete;
    // `reason`: why the file could not be played, the engine's own words or ours.
    void Show(const std::string& reason);
    void Clear();
    // What is shown, "" when nothing is.
    const std::string& Text() const { return text_; }
    // `changed` runs with the reason as shown (in our words) each time one is, and with "" as it is cleared.
    void Watch(std::function<void(const std::string& reason)> changed) { changed_ = std::move(changed); }

private:
    Engine& engine_;
    std::string text_;
    std::function<void(const std::string&)> changed_;
};

} // namespace mediaplayer
