#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/ExitRoutines.h"
#include "engine/NoThrow.h"
#include "engine/OpenTimes.h"
#include "engine/Sanitizers.h"
#include <array>
#include <clocale>
#include <span>
#include <string_view>
#include <vector>

namespace mediaplayer {
namespace {

// Logs what the engine refused and why; true when it did not.
bool Accepted(int result, const char* what, const char* name, const std::string& value)
{
    if (result >= 0)
        return true;
    qWarning("media player: the engine refused %s %s=%s: %s", what, name, value.c_str(), Mpv().error_string(result));
    return false;
}

std::vector<const char*> ArgumentArray(std::initializer_list<const char*> args)
{
    std::vector<const char*> argv(args);
    argv.push_back(nullptr);
    return argv;
}

struct LogWatch {
    std::string level;
    std::function<void(const std::string&)> line;
};

LogWatch& Watch()
{
    static LogWatch watch;
    return watch;
}

// An engine's shutdown at exit takes tens of milliseconds; it may take longer only when its core
// waits for a script busy with what a file holds (the controller drawing 10 000 chapter marks took
// seconds). The sanitizers' builds are slower at everything, and their leak check, which needs the
// whole exit, is what they are for.
#if defined(KAVREL_ADDRESS_SANITIZER) || defined(KAVREL_THREAD_SANITIZER)
constexpr std::chrono::milliseconds kShutdownAtExit{2000};
#else
constexpr std::chrono::milliseconds kShutdownAtExit{100};
#endif

bool Initialized(int result)
{
    if (result < 0)
        qWarning("media player: the engine did not start: %s", Mpv().error_string(result));
    return result >= 0;
}

} // namespace

void WatchEngineLog(std::string level, std::function<void(const std::string&)> line)
{
    Watch() = {std::move(level), std::move(line)};
}

std::unique_ptr<Engine> Engine::Create()
{
    std::unique_ptr<Engine> engine(new Engine);
    UndoAtExit(engine.get(), [e = engine.get()] {
        const ExitDeadline deadline(kShutdownAtExit);
        e->Shutdown();
    });
    return engine;
}

mpv_handle* Engine::MakeCore()
{
    const MpvLibrary* mpv = LoadMpv();
    if (!mpv)
        return nullptr; // the loader has said why
    RenewExitRoutine(); // the library's own exit work must come after ours
    mpv_handle* handle = mpv->create();
    if (!handle) {
        // It refuses unless numbers are formatted the C way (set as the application starts).
        qWarning("media player: the engine refused to make a core (numeric locale \"%s\")", std::setlocale(LC_NUMERIC, nullptr));
        return nullptr;
    }
    if (const LogWatch& watch = Watch(); watch.line) {
        const int result = mpv->request_log_messages(handle, watch.level.c_str());
        if (result < 0)
            qWarning("media player: the engine will not log at %s: %s", watch.level.c_str(), mpv->error_string(result));
    }
    mpv->set_wakeup_callback(handle, [](void* self) {
        auto* engine = static_cast<Engine*>(self);
        if (engine->drainPosted_.exchange(true))
            return;
        RunGuarded("posting engine events", [&] {
            engine->gui_.Post([engine] {
                engine->drainPosted_ = false;
                RunGuarded("handling engine events", [&] { engine->DrainEvents(); });
            });
        });
    }, this);
    return handle;
}

bool Engine::ApplyOptions(const std::vector<std::pair<std::string, std::string>>& options)
{
    for (const auto& [name, value] : options)
        if (!Accepted(Mpv().set_option_string(madeByThread_, name.c_str(), value.c_str()), "option", name.c_str(), value))
            return false;
    return true;
}

Engine::~Engine()
{
    CancelUndoAtExit(this);
    Shutdown();
}

bool Engine::SetOption(const char* name, const std::string& value)
{
    if (!handle_ && !initThread_.joinable()) {
        options_.emplace_back(name, value);
        return true;
    }
    return handle_ && Accepted(Mpv().set_option_string(handle_, name, value.c_str()), "option", name, value);
}

bool Engine::SetProperty(const char* name, const std::string& value)
{
    return handle_ && Accepted(Mpv().set_property_string(handle_, name, value.c_str()), "property", name, value);
}

std::optional<std::string> Engine::Property(const char* name) const
{
    if (!handle_)
        return std::nullopt;
    char* value = Mpv().get_property_string(handle_, name);
    if (!value)
        return std::nullopt;
    std::string result(value);
    Mpv().free(value);
    return result;
}

std::vector<Chapter> Engine::Chapters() const
{
    std::vector<Chapter> chapters;
    mpv_node list{};
    if (!handle_ || Mpv().get_property(handle_, "chapter-list", MPV_FORMAT_NODE, &list) < 0)
        return chapters;
    if (list.format == MPV_FORMAT_NODE_ARRAY) {
        for (const mpv_node& entry : std::span(list.u.list->values, list.u.list->num)) {
            if (entry.format != MPV_FORMAT_NODE_MAP)
                continue;
            Chapter chapter;
            for (int i = 0; i < entry.u.list->num; ++i) {
                const std::string_view key = entry.u.list->keys[i];
                const mpv_node& value = entry.u.list->values[i];
                if (key == "time" && value.format == MPV_FORMAT_DOUBLE)
                    chapter.time = value.u.double_;
                else if (key == "title" && value.format == MPV_FORMAT_STRING)
                    chapter.title = value.u.string;
            }
            chapters.push_back(std::move(chapter));
        }
    }
    Mpv().free_node_contents(&list);
    return chapters;
}

bool Engine::SetChapters(const std::vector<Chapter>& chapters)
{
    if (!handle_)
        return false;
    // Each chapter a map of "time" and, where it has one, "title"; the engine copies what it takes.
    struct Entry {
        std::array<mpv_node, 2> values;
        std::array<char*, 2> keys{const_cast<char*>("time"), const_cast<char*>("title")};
        mpv_node_list map{};
    };
    std::vector<Entry> entries(chapters.size());
    std::vector<mpv_node> maps(chapters.size());
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        Entry& e = entries[i];
        e.values[0] = {.u = {.double_ = chapters[i].time}, .format = MPV_FORMAT_DOUBLE};
        if (chapters[i].title)
            e.values[1] = {.u = {.string = const_cast<char*>(chapters[i].title->c_str())}, .format = MPV_FORMAT_STRING};
        e.map = {.num = chapters[i].title ? 2 : 1, .values = e.values.data(), .keys = e.keys.data()};
        maps[i] = {.u = {.list = &e.map}, .format = MPV_FORMAT_NODE_MAP};
    }
    mpv_node_list array{.num = int(maps.size()), .values = maps.data(), .keys = nullptr};
    mpv_node list{.u = {.list = &array}, .format = MPV_FORMAT_NODE_ARRAY};
    const int result = Mpv().set_property(handle_, "chapter-list", MPV_FORMAT_NODE, &list);
    if (result < 0)
        qWarning("media player: the engine refused %zu chapters: %s", chapters.size(), Mpv().error_string(result));
    return result >= 0;
}

bool Engine::Post(std::initializer_list<const char*> args)
{
    if (!handle_)
        return false;
    const int result = Mpv().command_async(handle_, 0, ArgumentArray(args).data());
    if (result < 0)
        qWarning("media player: the engine refused the command %s: %s", *args.begin(), Mpv().error_string(result));
    return result >= 0;
}

void Engine::StartInitialize(std::function<void(bool)> done)
{
    initThread_ = std::thread([this, options = std::exchange(options_, {}), done = std::move(done)] {
        bool ok = false;
        RunGuarded("starting the engine", [&] {
            madeByThread_ = MakeCore();
            ok = madeByThread_ && ApplyOptions(options) && Initialized(Mpv().initialize(madeByThread_));
        });
        // Shutdown joins this thread before gui_ goes, so posting to it is safe here.
        RunGuarded("reporting engine start", [&] {
            gui_.Post([this, ok, done] {
                if (!initThread_.joinable())
                    return; // shut down meanwhile
                initThread_.join();
                handle_ = madeByThread_;
                DrainEvents(); // what arrived before the handle was ours to read
                RunGuarded("starting the engine", [&] { done(ok); });
            });
        });
    });
}

bool Engine::Observe(const char* name, mpv_format format, PropertyObserver changed)
{
    if (!handle_)
        return false;
    observers_.push_back(std::move(changed));
    const int result = Mpv().observe_property(handle_, observers_.size(), name, format);
    if (result < 0) {
        observers_.pop_back();
        qWarning("media player: the engine will not report %s: %s", name, Mpv().error_string(result));
    }
    return result >= 0;
}

bool Engine::ObserveFlag(const char* name, std::function<void(bool)> changed)
{
    return Observe(name, MPV_FORMAT_FLAG, [changed = std::move(changed)](const mpv_event_property& p) {
        changed(p.format == MPV_FORMAT_FLAG && *static_cast<const int*>(p.data) != 0);
    });
}

bool Engine::ObserveNumber(const char* name, std::function<void(std::optional<double>)> changed)
{
    return Observe(name, MPV_FORMAT_DOUBLE, [changed = std::move(changed)](const mpv_event_property& p) {
        if (p.format == MPV_FORMAT_DOUBLE)
            changed(*static_cast<const double*>(p.data));
        else
            changed(std::nullopt);
    });
}

bool Engine::ObserveText(const char* name, std::function<void(std::optional<std::string>)> changed)
{
    return Observe(name, MPV_FORMAT_STRING, [changed = std::move(changed)](const mpv_event_property& p) {
        const char* text = p.format == MPV_FORMAT_STRING ? *static_cast<char* const*>(p.data) : nullptr;
        if (text)
            changed(std::string(text));
        else
            changed(std::nullopt);
    });
}

bool Engine::AddHook(const char* name, std::function<void()> handler)
{
    if (!handle_)
        return false;
    hooks_.push_back(std::move(handler));
    const int result = Mpv().hook_add(handle_, hooks_.size(), name, 0);
    if (result < 0) {
        hooks_.pop_back();
        qWarning("media player: the engine will not call the hook %s: %s", name, Mpv().error_string(result));
    }
    return result >= 0;
}

bool Engine::RunInHook(std::initializer_list<const char*> args)
{
    if (!handle_)
        return false;
    const int result = Mpv().command(handle_, ArgumentArray(args).data());
    if (result < 0)
        qWarning("media player: the engine failed the command %s: %s", *args.begin(), Mpv().error_string(result));
    return result >= 0;
}

void Engine::DrainEvents()
{
    while (handle_) {
        const mpv_event* event = Mpv().wait_event(handle_, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        Dispatch(*event);
    }
}

namespace {

// The events bench/first-frame times a file's open by.
const char* OpenStep(mpv_event_id id)
{
    switch (id) {
    case MPV_EVENT_START_FILE: return "start-file";
    case MPV_EVENT_FILE_LOADED: return "file-loaded";
    case MPV_EVENT_VIDEO_RECONFIG: return "video-reconfig";
    case MPV_EVENT_PLAYBACK_RESTART: return "playback-restart";
    default: return nullptr;
    }
}

} // namespace

void Engine::Dispatch(const mpv_event& event)
{
    if (const char* step = OpenStep(event.event_id))
        MarkOpenTime(step);
    if (event.event_id == MPV_EVENT_START_FILE)
        seeking_ = false; // a seek in the file before ends with it
    if (event.event_id == MPV_EVENT_START_FILE && files_.started) {
        const auto started = files_.started; // may be replaced meanwhile
        started(static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id);
    } else if (event.event_id == MPV_EVENT_FILE_LOADED && files_.loaded) {
        const auto loaded = files_.loaded;
        loaded();
    } else if (event.event_id == MPV_EVENT_END_FILE && files_.ended) {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        FileEnd ended;
        ended.entry = end->playlist_entry_id;
        if (end->reason == MPV_END_FILE_REASON_ERROR)
            ended.failure = Mpv().error_string(end->error);
        if (end->reason == MPV_END_FILE_REASON_REDIRECT) {
            ended.firstListed = end->playlist_insert_id;
            ended.listed = end->playlist_insert_num_entries;
        }
        const auto observer = files_.ended;
        observer(ended);
    } else if (event.event_id == MPV_EVENT_HOOK) {
        const auto* hook = static_cast<const mpv_event_hook*>(event.data);
        MarkOpenTime(hook->name);
        if (event.reply_userdata != 0 && event.reply_userdata <= hooks_.size()) {
            const auto handler = hooks_[event.reply_userdata - 1];
            RunGuarded("handling an engine hook", handler);
        }
        // However the handler ended, the engine must go on (unless the handler shut it down).
        const int result = handle_ ? Mpv().hook_continue(handle_, hook->id) : 0;
        if (result < 0)
            qWarning("media player: the engine did not go on after the hook %s: %s", hook->name, Mpv().error_string(result));
        MarkOpenTime("hook-answered");
    } else if (event.event_id == MPV_EVENT_PROPERTY_CHANGE && event.reply_userdata != 0
               && event.reply_userdata <= observers_.size()) {
        const auto changed = observers_[event.reply_userdata - 1]; // may observe more meanwhile
        changed(*static_cast<const mpv_event_property*>(event.data));
    } else if (event.event_id == MPV_EVENT_CLIENT_MESSAGE && messages_) {
        const auto* message = static_cast<const mpv_event_client_message*>(event.data);
        if (message->num_args > 0) {
            const auto received = messages_;
            received(message->args[0]);
        }
    } else if (event.event_id == MPV_EVENT_SEEK) {
        seeking_ = true;
    } else if (event.event_id == MPV_EVENT_PLAYBACK_RESTART && std::exchange(seeking_, false) && seekSettled_) {
        const auto settled = seekSettled_;
        settled();
    } else if (event.event_id == MPV_EVENT_LOG_MESSAGE && Watch().line) {
        const auto* message = static_cast<const mpv_event_log_message*>(event.data);
        std::string line = std::string(message->prefix) + ": " + message->text;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        Watch().line(line);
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
        Mpv().set_wakeup_callback(handle, nullptr, nullptr);
        Mpv().terminate_destroy(handle);
    }
}

} // namespace mediaplayer
