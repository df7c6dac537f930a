#pragma once
// One libmpv player core: creation, background start-up, event delivery and orderly teardown.
#include <mpv/client.h>
#include <QObject>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace mediaplayer {

class Engine {
public:
    // Cheap: makes the core without starting it. Null when libmpv cannot create one.
    static std::unique_ptr<Engine> Create();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    mpv_handle* Handle() const { return handle_; }

    bool SetOption(const char* name, const std::string& value);
    bool SetProperty(const char* name, const std::string& value);
    std::optional<std::string> Property(const char* name) const;
    // Arguments go to the engine as an array: nothing in them is parsed as a command line.
    bool Command(std::initializer_list<const char*> args);

    // Starts the core on a worker thread (it loads its scripts, which takes a while);
    // `done` then runs on the GUI thread with the outcome.
    void StartInitialize(std::function<void(bool ok)> done);
    // Engine events, delivered on the GUI thread.
    void SetEventHandler(std::function<void(const mpv_event&)> handler);

    // The render context must go before the core; its owner leaves the freeing step here.
    void SetRenderRelease(std::function<void()> release) { renderRelease_ = std::move(release); }
    void ReleaseRender();

    // Frees the render context and destroys the core; later calls do nothing.
    void Shutdown();

private:
    explicit Engine(mpv_handle* handle);
    void DrainEvents();

    QObject gui_; // queued work for the GUI thread; dropped with it
    mpv_handle* handle_;
    std::thread initThread_;
    std::atomic<bool> drainPosted_{false};
    std::function<void(const mpv_event&)> handler_;
    std::function<void()> renderRelease_;
};

} // namespace mediaplayer
