#pragma once
// Engine's private side: the libmpv core and what it reports back. For the engine's own sources only
// (the build keeps libmpv's headers there: cmake/Layers.cmake).
#include "platform/mediaplayer/base/GuiCalls.h"
#include "platform/mediaplayer/engine/Engine.h"
#include "platform/mediaplayer/engine/MpvLibrary.h"
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace mediaplayer {

struct Engine::Core {
    using PropertyObserver = std::function<void(const mpv_event_property&)>;
    using Options = std::vector<std::pair<std::string, std::string>>;

    // On the start thread: the made core (or null), then the kept options.
    mpv_handle* Make();
    bool ApplyOptions(const Options& options);
    bool MakeWith(const Options& options); // Make, then ApplyOptions: false where either fails
    // `work` on the start thread, then on the GUI thread the made core becomes ours (started, when
    // `starts`) and `done` runs.
    void RunOnStartThread(std::function<bool()> work, bool starts, std::function<void(bool)> done);
    bool Observe(const char* name, mpv_format format, PropertyObserver changed);
    void DrainEvents();
    // One handler an event; the others are not asked for, or not wanted.
    void Dispatch(const mpv_event& event);
    void FileStarted(const mpv_event_start_file& start);
    void FileLoaded();
    void FileEnded(const mpv_event_end_file& end);
    void HookReached(uint64_t id, const mpv_event_hook& hook);
    void PropertyChanged(uint64_t id, const mpv_event_property& property);
    void MessageReceived(const mpv_event_client_message& message);
    void PlaybackRestarted();
    void LogLine(const mpv_event_log_message& message);
    // Runs `tell` with each of `observers` in the order they were added, while the core runs.
    template <class Observer, class Tell> void TellEach(const std::vector<Observer>& observers, Tell tell) const;

    GuiCalls gui; // queued work for the GUI thread; dropped with it
    mpv_handle* handle = nullptr; // null until the core has started
    mpv_handle* made = nullptr;   // the core once made, started or not: for options and the renderer
    mpv_handle* madeByThread = nullptr; // read on the GUI thread only after joining the thread
    Options options;
    Options afterStart; // SetSoon's, asked for while the start thread had the core
    std::thread initThread;
    std::atomic<bool> drainPosted{false};
    std::vector<PropertyObserver> observers; // the index + 1 is the engine's reply id
    bool seeking = false;                    // a seek began and playback has not gone on yet
    std::vector<std::function<void()>> seekSettled;
    std::vector<std::function<void()>> hooks; // the index + 1 is the engine's reply id
    std::vector<FileObserver> files;
    std::vector<std::function<void(const std::string&)>> messages;
    std::function<void()> renderRelease;
};

} // namespace mediaplayer
