#pragma once
// One libmpv player core: background loading and start-up, event delivery and orderly teardown.
#include "engine/GuiCalls.h"
#include "engine/MpvLibrary.h"
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace mediaplayer {

class Engine {
public:
    // Cheap: the library is loaded and the core made only when it starts.
    static std::unique_ptr<Engine> Create();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Before the start, options are kept and handed to the core as it is made, where one the core
    // refuses is logged by name and fails the start. Refusals afterwards are logged here too.
    bool SetOption(const char* name, const std::string& value);
    bool SetProperty(const char* name, const std::string& value);
    // Empty before the start and where the engine has no value. From the GUI thread, or from any
    // thread between the start being reported and Shutdown: the core does not change in between.
    std::optional<std::string> Property(const char* name) const;
    // Queues a command without waiting for it to run; false, logged, when the engine refuses it at
    // once. Arguments go to the engine as an array: nothing in them is parsed as a command line.
    // Never waiting matters: the core decodes and filters each frame before it takes the next
    // request (a second and more for a frame of 8000x8000), and while a file starts it waits for the
    // GUI thread to draw. Queued commands run in the order they were posted.
    bool Post(std::initializer_list<const char*> args);

    // Loads the library, makes the core, applies the kept options and starts it, on a worker thread
    // (all of which takes a while); `done` then runs on the GUI thread with the outcome.
    void StartInitialize(std::function<void(bool ok)> done);
    // Once started: `changed` runs on the GUI thread with a flag property's value, first as it
    // stands and then each time it changes; a property with no value just now (a track's, while
    // there is no such track) counts as false. False, logged, when the engine will not watch it.
    bool ObserveFlag(const char* name, std::function<void(bool)> changed);
    // As ObserveFlag, for a number or a text; empty where the property has no value just now.
    bool ObserveNumber(const char* name, std::function<void(std::optional<double>)> changed);
    bool ObserveText(const char* name, std::function<void(std::optional<std::string>)> changed);
    // `settled` runs on the GUI thread after each seek, once playback goes on from the new position.
    void ObserveSeeks(std::function<void()> settled) { seekSettled_ = std::move(settled); }
    // `started` runs on the GUI thread as each file starts to load; `ended` as each one ends, with
    // the engine's own words for why where it could not play it.
    void ObserveFiles(std::function<void()> started, std::function<void(std::optional<std::string> failure)> ended);

    // The render context must go before the core; its owner leaves the freeing step here.
    void SetRenderRelease(std::function<void()> release) { renderRelease_ = std::move(release); }
    void ReleaseRender();

    // Frees the render context and destroys the core; later calls do nothing.
    void Shutdown();

private:
    friend class RenderContext; // the only other user of the core

    Engine() = default;
    // Null until the core has started.
    mpv_handle* Handle() const { return handle_; }
    void DrainEvents();
    void Dispatch(const mpv_event& event);
    // On the worker thread: the made core (or null), then the kept options.
    mpv_handle* MakeCore();
    bool ApplyOptions(const std::vector<std::pair<std::string, std::string>>& options);
    using PropertyObserver = std::function<void(const mpv_event_property&)>;
    bool Observe(const char* name, mpv_format format, PropertyObserver changed);

    GuiCalls gui_; // queued work for the GUI thread; dropped with it
    mpv_handle* handle_ = nullptr;
    mpv_handle* madeByThread_ = nullptr; // read on the GUI thread only after joining the thread
    std::vector<std::pair<std::string, std::string>> options_;
    std::thread initThread_;
    std::atomic<bool> drainPosted_{false};
    std::vector<PropertyObserver> observers_; // the index + 1 is the engine's reply id
    bool seeking_ = false;                    // a seek began and playback has not gone on yet
    std::function<void()> seekSettled_;
    std::function<void()> fileStarted_;
    std::function<void(std::optional<std::string>)> fileEnded_;
    std::function<void()> renderRelease_;
};

} // namespace mediaplayer
