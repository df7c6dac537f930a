#pragma once
// One libmpv player core: background loading and start-up, event delivery and orderly teardown.
#include "MpvLibrary.h"
#include <QObject>
#include <atomic>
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

    // Null until the core has started.
    mpv_handle* Handle() const { return handle_; }

    // Before the start, options are kept and handed to the core as it is made.
    bool SetOption(const char* name, const std::string& value);
    bool SetProperty(const char* name, const std::string& value);
    std::optional<std::string> Property(const char* name) const;
    // Arguments go to the engine as an array: nothing in them is parsed as a command line.
    bool Command(std::initializer_list<const char*> args);
    // The same, queued without waiting: the GUI thread draws the video, and while a file starts the
    // core waits for that drawing, so a waiting call from this thread would hold the picture back.
    void Post(std::initializer_list<const char*> args);

    // Loads the library, makes the core, applies the kept options and starts it, on a worker thread
    // (all of which takes a while); `done` then runs on the GUI thread with the outcome.
    void StartInitialize(std::function<void(bool ok)> done);
    // Engine events, delivered on the GUI thread.
    void SetEventHandler(std::function<void(const mpv_event&)> handler);

    // The render context must go before the core; its owner leaves the freeing step here.
    void SetRenderRelease(std::function<void()> release) { renderRelease_ = std::move(release); }
    void ReleaseRender();

    // Frees the render context and destroys the core; later calls do nothing.
    void Shutdown();

private:
    Engine() = default;
    void DrainEvents();
    // On the worker thread: the made core (or null), then the kept options.
    mpv_handle* MakeCore();
    bool ApplyOptions(const std::vector<std::pair<std::string, std::string>>& options);

    QObject gui_; // queued work for the GUI thread; dropped with it
    mpv_handle* handle_ = nullptr;
    mpv_handle* madeByThread_ = nullptr; // read on the GUI thread only after joining the thread
    std::vector<std::pair<std::string, std::string>> options_;
    std::thread initThread_;
    std::atomic<bool> drainPosted_{false};
    std::function<void(const mpv_event&)> handler_;
    std::function<void()> renderRelease_;
};

} // namespace mediaplayer
