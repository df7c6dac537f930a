/*
 * Runs one libmpv core whose life spans two threads. A worker makes the core, applies the kept
 * options and initialises it, then queues a step to the GUI thread that joins the worker and
 * publishes handle_. Until then handle_ is null, so properties, commands and event draining do
 * nothing. Afterwards libmpv's wakeups become queued drains on the GUI thread, where the handler
 * runs. Shutdown joins a worker still running, frees the render context and then destroys the
 * core.
 */
#include "Engine.h"
#include "ExitShutdown.h"
#include "NoThrow.h"
#include <QMetaObject>
#include <clocale>
#include <vector>

namespace mediaplayer {

std::unique_ptr<Engine> Engine::Create()
{
    // libmpv refuses to make a core unless numbers are formatted the C way; Qt set the user's
    // locale. Set here, on the GUI thread, before any worker exists.
    std::setlocale(LC_NUMERIC, "C");
    std::unique_ptr<Engine> engine(new Engine);
    RegisterForExit(engine.get());
    return engine;
}

mpv_handle* Engine::MakeCore()
{
    const MpvLibrary* mpv = LoadMpv();
    if (!mpv)
        return nullptr;
    RenewExitRoutine(); // the library's own exit work must come after ours
    mpv_handle* handle = mpv->create();
    if (!handle)
        return nullptr;
    mpv->set_wakeup_callback(handle, [](void* self) {
        auto* engine = static_cast<Engine*>(self);
        // exchange returns the old value: the first wakeup of a burst sees false and posts, the
        // following ones see true and leave, so one drain is queued for all of them.
        if (engine->drainPosted_.exchange(true))
            return;
        RunGuarded("posting engine events", [&] {
            QMetaObject::invokeMethod(&engine->gui_, [engine] {
                // Cleared before draining: a wakeup during the drain can then post another one.
                // Cleared afterwards, that wakeup could be swallowed and its event left unread.
                engine->drainPosted_ = false;
                RunGuarded("handling engine events", [&] { engine->DrainEvents(); });
            }, Qt::QueuedConnection);
        });
    }, this);
    return handle;
}

bool Engine::ApplyOptions(const std::vector<std::pair<std::string, std::string>>& options)
{
    for (const auto& [name, value] : options)
        if (Mpv().set_option_string(madeByThread_, name.c_str(), value.c_str()) < 0)
            return false;
    return true;
}

Engine::~Engine()
{
    UnregisterForExit(this);
    Shutdown();
}

bool Engine::SetOption(const char* name, const std::string& value)
{
    // While the worker runs, handle_ is null but the thread is joinable, so the call returns
    // false: the worker has already taken the list.
    if (!handle_ && !initThread_.joinable()) {
        options_.emplace_back(name, value);
        return true;
    }
    return handle_ && Mpv().set_option_string(handle_, name, value.c_str()) >= 0;
}

bool Engine::SetProperty(const char* name, const std::string& value)
{
    return handle_ && Mpv().set_property_string(handle_, name, value.c_str()) >= 0;
}

std::optional<std::string> Engine::Property(const char* name) const
{
    if (!handle_)
        return std::nullopt;
    char* value = Mpv().get_property_string(handle_, name);
    if (!value)
        return std::nullopt;
    std::string result(value);
    // The string is libmpv's allocation, so it goes back through libmpv's own free once copied.
    Mpv().free(value);
    return result;
}

namespace {

std::vector<const char*> ArgumentArray(std::initializer_list<const char*> args)
{
    std::vector<const char*> argv(args);
    // libmpv finds the end of the arguments by a null pointer: {"stop"} is passed as {"stop",
    // nullptr}.
    argv.push_back(nullptr);
    return argv;
}

} // namespace

bool Engine::Command(std::initializer_list<const char*> args)
{
    return handle_ && Mpv().command(handle_, ArgumentArray(args).data()) >= 0;
}

void Engine::Post(std::initializer_list<const char*> args)
{
    if (handle_)
        Mpv().command_async(handle_, 0, ArgumentArray(args).data());
}

void Engine::StartInitialize(std::function<void(bool)> done)
{
    initThread_ = std::thread([this, options = std::exchange(options_, {}), done = std::move(done)] {
        bool ok = false;
        RunGuarded("starting the engine", [&] {
            madeByThread_ = MakeCore();
            ok = madeByThread_ && ApplyOptions(options) && Mpv().initialize(madeByThread_) >= 0;
        });
        // Shutdown joins this thread before gui_ goes, so posting to it is safe here.
        RunGuarded("reporting engine start", [&] {
            QMetaObject::invokeMethod(&gui_, [this, ok, done] {
                if (!initThread_.joinable())
                    return; // shut down meanwhile
                initThread_.join();
                // Taken over even when ok is false, so that Shutdown also destroys a core that was
                // made but did not start.
                handle_ = madeByThread_;
                DrainEvents(); // what arrived before the handle was ours to read
                RunGuarded("starting the engine", [&] { done(ok); });
            }, Qt::QueuedConnection);
        });
    });
}

void Engine::SetEventHandler(std::function<void(const mpv_event&)> handler)
{
    handler_ = std::move(handler);
}

void Engine::DrainEvents()
{
    // handle_ is tested again after each event because the handler may shut the engine down. A
    // timeout of 0 makes wait_event return at once, with MPV_EVENT_NONE when the queue is empty.
    while (handle_) {
        const mpv_event* event = Mpv().wait_event(handle_, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        if (handler_)
            handler_(*event);
    }
}

void Engine::ReleaseRender()
{
    if (auto release = std::exchange(renderRelease_, nullptr))
        release();
}

void Engine::Shutdown()
{
    if (initThread_.joinable()) {
        initThread_.join();
        handle_ = madeByThread_;
    }
    ReleaseRender();
    if (mpv_handle* handle = std::exchange(handle_, nullptr)) {
        // Detached first, so that no wakeup calls into this object while the core is being
        // destroyed.
        Mpv().set_wakeup_callback(handle, nullptr, nullptr);
        Mpv().terminate_destroy(handle);
    }
}

} // namespace mediaplayer
