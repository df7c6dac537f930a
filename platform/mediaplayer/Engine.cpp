#include "Engine.h"
#include "ExitShutdown.h"
#include "NoThrow.h"
#include <QMetaObject>
#include <clocale>
#include <vector>

namespace mediaplayer {

std::unique_ptr<Engine> Engine::Create()
{
    // libmpv refuses to start unless numbers are formatted the C way; Qt set the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* handle = mpv_create();
    if (!handle)
        return nullptr;
    std::unique_ptr<Engine> engine(new Engine(handle));
    RegisterForExit(engine.get());
    return engine;
}

Engine::Engine(mpv_handle* handle) : handle_(handle)
{
    mpv_set_wakeup_callback(handle_, [](void* self) {
        auto* engine = static_cast<Engine*>(self);
        if (engine->drainPosted_.exchange(true))
            return;
        RunGuarded("posting engine events", [&] {
            QMetaObject::invokeMethod(&engine->gui_, [engine] {
                engine->drainPosted_ = false;
                RunGuarded("handling engine events", [&] { engine->DrainEvents(); });
            }, Qt::QueuedConnection);
        });
    }, this);
}

Engine::~Engine()
{
    UnregisterForExit(this);
    Shutdown();
}

bool Engine::SetOption(const char* name, const std::string& value)
{
    return handle_ && mpv_set_option_string(handle_, name, value.c_str()) >= 0;
}

bool Engine::SetProperty(const char* name, const std::string& value)
{
    return handle_ && mpv_set_property_string(handle_, name, value.c_str()) >= 0;
}

std::optional<std::string> Engine::Property(const char* name) const
{
    if (!handle_)
        return std::nullopt;
    char* value = mpv_get_property_string(handle_, name);
    if (!value)
        return std::nullopt;
    std::string result(value);
    mpv_free(value);
    return result;
}

bool Engine::Command(std::initializer_list<const char*> args)
{
    if (!handle_)
        return false;
    std::vector<const char*> argv(args);
    argv.push_back(nullptr);
    return mpv_command(handle_, argv.data()) >= 0;
}

void Engine::StartInitialize(std::function<void(bool)> done)
{
    mpv_handle* handle = handle_;
    initThread_ = std::thread([this, handle, done = std::move(done)] {
        const bool ok = mpv_initialize(handle) >= 0;
        // Shutdown joins this thread before gui_ goes, so posting to it is safe here.
        RunGuarded("reporting engine start", [&] {
            QMetaObject::invokeMethod(&gui_, [ok, done] {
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
    while (handle_) {
        const mpv_event* event = mpv_wait_event(handle_, 0);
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
    if (initThread_.joinable())
        initThread_.join();
    ReleaseRender();
    if (mpv_handle* handle = std::exchange(handle_, nullptr)) {
        mpv_set_wakeup_callback(handle, nullptr, nullptr);
        mpv_terminate_destroy(handle);
    }
}

} // namespace mediaplayer
