#include "platform/mediaplayer/engine/EngineCore.h"
#include "platform/mediaplayer/base/ExitRoutines.h"
#include "platform/mediaplayer/base/LogCategories.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/base/OpenTimes.h"
#include "platform/mediaplayer/engine/EngineLog.h"
#include "platform/mediaplayer/engine/EngineNames.h"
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
    qCWarning(engineLog, "the engine refused %s %s=%s: %s", what, name, value.c_str(), Mpv().error_string(result));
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

bool Initialized(int result)
{
    if (result < 0)
        qCWarning(engineLog, "the engine did not start: %s", Mpv().error_string(result));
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
        // Longer only when its core waits for a script busy with what a file holds (the controller
        // drawing 10 000 chapter marks took seconds).
        const ExitDeadline deadline(kExitStepAllowance);
        e->Shutdown();
    });
    return engine;
}

const std::string& Engine::LoadError()
{
    return MpvLoadError();
}

Engine::Engine() : core_(std::make_unique<Core>()) {}

mpv_handle* Engine::Core::Make()
{
    const MpvLibrary* mpv = LoadMpv();
    if (!mpv)
        return nullptr; // the loader has said why
    RenewExitRoutine(); // the library's own exit work must come after ours
    mpv_handle* made = mpv->create();
    if (!made) {
        // It refuses unless numbers are formatted the C way (set as the application starts).
        qCWarning(engineLog, "the engine refused to make a core (numeric locale \"%s\")",
                  std::setlocale(LC_NUMERIC, nullptr));
        return nullptr;
    }
    if (const LogWatch& watch = Watch(); watch.line) {
        const int result = mpv->request_log_messages(made, watch.level.c_str());
        if (result < 0)
            qCWarning(engineLog, "the engine will not log at %s: %s", watch.level.c_str(), mpv->error_string(result));
    }
    mpv->set_wakeup_callback(made, [](void* self) {
        auto* core = static_cast<Core*>(self);
        if (core->drainPosted.exchange(true))
            return;
        RunGuarded("posting engine events", [&] {
            core->gui.Post([core] {
                core->drainPosted = false;
                RunGuarded("handling engine events", [&] { core->DrainEvents(); });
            });
        });
    }, this);
    return made;
}

bool Engine::Core::MakeWith(const Options& kept)
{
    madeByThread = Make();
    return madeByThread && ApplyOptions(kept);
}

bool Engine::Core::ApplyOptions(const Options& kept)
{
    for (const auto& [name, value] : kept)
        if (!Accepted(Mpv().set_option_string(madeByThread, name.c_str(), value.c_str()), "option", name.c_str(), value))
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
    if (!core_->made && !core_->initThread.joinable()) {
        core_->options.emplace_back(name, value);
        return true;
    }
    return core_->made && Accepted(Mpv().set_option_string(core_->made, name, value.c_str()), "option", name, value);
}

bool Engine::SetProperty(const char* name, const std::string& value)
{
    return core_->handle && Accepted(Mpv().set_property_string(core_->handle, name, value.c_str()), "property", name, value);
}

bool Engine::SetList(const char* name, const std::vector<std::string>& values)
{
    if (!core_->handle)
        return false;
    std::vector<mpv_node> items(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        items[i] = {.u = {.string = const_cast<char*>(values[i].c_str())}, .format = MPV_FORMAT_STRING};
    mpv_node_list array{.num = int(items.size()), .values = items.data(), .keys = nullptr};
    mpv_node list{.u = {.list = &array}, .format = MPV_FORMAT_NODE_ARRAY};
    const int result = Mpv().set_property(core_->handle, name, MPV_FORMAT_NODE, &list);
    if (result < 0)
        qCWarning(engineLog, "the engine refused a list of %zu for %s: %s", values.size(), name, Mpv().error_string(result));
    return result >= 0;
}

std::optional<std::string> Engine::Property(const char* name) const
{
    if (!core_->handle)
        return std::nullopt;
    char* value = Mpv().get_property_string(core_->handle, name);
    if (!value)
        return std::nullopt;
    std::string result(value);
    Mpv().free(value);
    return result;
}

std::optional<std::string> Engine::Expanded(const char* text) const
{
    if (!core_->handle)
        return std::nullopt;
    const char* args[] = {command::kExpandText, text, nullptr};
    mpv_node result{};
    if (const int error = Mpv().command_ret(core_->handle, args, &result); error < 0) {
        qCWarning(engineLog, "the engine did not expand %s: %s", text, Mpv().error_string(error));
        return std::nullopt;
    }
    std::optional<std::string> expanded;
    if (result.format == MPV_FORMAT_STRING)
        expanded = result.u.string;
    Mpv().free_node_contents(&result);
    return expanded;
}

std::vector<Chapter> Engine::Chapters() const
{
    std::vector<Chapter> chapters;
    mpv_node list{};
    if (!core_->handle || Mpv().get_property(core_->handle, property::kChapterList, MPV_FORMAT_NODE, &list) < 0)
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
    if (!core_->handle)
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
    const int result = Mpv().set_property(core_->handle, property::kChapterList, MPV_FORMAT_NODE, &list);
    if (result < 0)
        qCWarning(engineLog, "the engine refused %zu chapters: %s", chapters.size(), Mpv().error_string(result));
    return result >= 0;
}

bool Engine::Post(std::initializer_list<const char*> args)
{
    if (!core_->handle)
        return false;
    const int result = Mpv().command_async(core_->handle, 0, ArgumentArray(args).data());
    if (result < 0)
        qCWarning(engineLog, "the engine refused the command %s: %s", *args.begin(), Mpv().error_string(result));
    return result >= 0;
}

void Engine::Core::RunOnStartThread(std::function<bool()> work, bool starts, std::function<void(bool)> done)
{
    initThread = std::thread([this, work = std::move(work), starts, done = std::move(done)] {
        bool ok = false;
        RunGuarded("starting the engine", [&] { ok = work(); });
        // Shutdown joins this thread before the core's GUI calls go, so posting to them is safe here.
        RunGuarded("reporting engine start", [&] {
            gui.Post([this, ok, starts, done] {
                if (!initThread.joinable())
                    return; // shut down meanwhile
                initThread.join();
                made = madeByThread;
                if (starts)
                    handle = made;
                DrainEvents(); // what arrived before the handle was ours to read
                RunGuarded("starting the engine", [&] { done(ok); });
            });
        });
    });
}

void Engine::StartMaking(std::function<void(bool)> made)
{
    Core& core = *core_;
    core.RunOnStartThread([&core, options = std::exchange(core.options, {})] { return core.MakeWith(options); },
                          false, std::move(made));
}

bool Engine::SetSoon(const char* name, const std::string& value)
{
    if (core_->handle)
        return Post({command::kSet, name, value.c_str()});
    if (core_->initThread.joinable()) {
        core_->afterStart.emplace_back(name, value);
        return true;
    }
    return SetOption(name, value); // until the start, the GUI thread alone uses the core
}

void Engine::StartInitialize(std::function<void(bool)> started)
{
    Core& core = *core_;
    auto done = [this, started = std::move(started)](bool ok) {
        for (const auto& [name, value] : std::exchange(core_->afterStart, {}))
            if (ok)
                Post({command::kSet, name.c_str(), value.c_str()}); // a refusal is logged
        started(ok);
    };
    if (core.made) {
        core.RunOnStartThread([&core] { return Initialized(Mpv().initialize(core.madeByThread)); }, true, std::move(done));
        return;
    }
    core.RunOnStartThread([&core, options = std::exchange(core.options, {})] {
        return core.MakeWith(options) && Initialized(Mpv().initialize(core.madeByThread));
    }, true, std::move(done));
}

bool Engine::Core::Observe(const char* name, mpv_format format, PropertyObserver changed)
{
    if (!handle)
        return false;
    observers.push_back(std::move(changed));
    const int result = Mpv().observe_property(handle, observers.size(), name, format);
    if (result < 0) {
        observers.pop_back();
        qCWarning(engineLog, "the engine will not report %s: %s", name, Mpv().error_string(result));
    }
    return result >= 0;
}

bool Engine::ObserveFlag(const char* name, std::function<void(bool)> changed)
{
    return core_->Observe(name, MPV_FORMAT_FLAG, [changed = std::move(changed)](const mpv_event_property& p) {
        changed(p.format == MPV_FORMAT_FLAG && *static_cast<const int*>(p.data) != 0);
    });
}

bool Engine::ObserveNumber(const char* name, std::function<void(std::optional<double>)> changed)
{
    return core_->Observe(name, MPV_FORMAT_DOUBLE, [changed = std::move(changed)](const mpv_event_property& p) {
        if (p.format == MPV_FORMAT_DOUBLE)
            changed(*static_cast<const double*>(p.data));
        else
            changed(std::nullopt);
    });
}

bool Engine::ObserveText(const char* name, std::function<void(std::optional<std::string>)> changed)
{
    return core_->Observe(name, MPV_FORMAT_STRING, [changed = std::move(changed)](const mpv_event_property& p) {
        const char* text = p.format == MPV_FORMAT_STRING ? *static_cast<char* const*>(p.data) : nullptr;
        if (text)
            changed(std::string(text));
        else
            changed(std::nullopt);
    });
}

bool Engine::Follow(const char* name, bool& value, std::function<void()> changed)
{
    return ObserveFlag(name, [&value, changed = std::move(changed)](bool now) {
        value = now;
        changed();
    });
}

bool Engine::Follow(const char* name, double& value, std::function<void()> changed)
{
    return ObserveNumber(name, [&value, changed = std::move(changed)](std::optional<double> now) {
        value = now.value_or(value);
        changed();
    });
}

bool Engine::Follow(const char* name, std::optional<double>& value, std::function<void()> changed)
{
    return ObserveNumber(name, [&value, changed = std::move(changed)](std::optional<double> now) {
        value = now;
        changed();
    });
}

bool Engine::Follow(const char* name, std::optional<std::string>& value, std::function<void()> changed)
{
    return ObserveText(name, [&value, changed = std::move(changed)](std::optional<std::string> now) {
        value = std::move(now);
        changed();
    });
}

void Engine::ObserveSeeks(std::function<void()> settled) { core_->seekSettled.push_back(std::move(settled)); }
void Engine::ObserveFiles(FileObserver observer) { core_->files.push_back(std::move(observer)); }
void Engine::ObserveMessages(std::function<void(const std::string&)> received) { core_->messages.push_back(std::move(received)); }

bool Engine::AddHook(const char* name, std::function<void()> handler)
{
    if (!core_->handle)
        return false;
    core_->hooks.push_back(std::move(handler));
    const int result = Mpv().hook_add(core_->handle, core_->hooks.size(), name, 0);
    if (result < 0) {
        core_->hooks.pop_back();
        qCWarning(engineLog, "the engine will not call the hook %s: %s", name, Mpv().error_string(result));
    }
    return result >= 0;
}

bool Engine::RunInHook(std::initializer_list<const char*> args)
{
    if (!core_->handle)
        return false;
    const int result = Mpv().command(core_->handle, ArgumentArray(args).data());
    if (result < 0)
        qCWarning(engineLog, "the engine failed the command %s: %s", *args.begin(), Mpv().error_string(result));
    return result >= 0;
}

void Engine::Core::DrainEvents()
{
    while (handle) {
        const mpv_event* event = Mpv().wait_event(handle, 0);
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

void Engine::Core::Dispatch(const mpv_event& event)
{
    if (const char* step = OpenStep(event.event_id))
        MarkOpenTime(step);
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        return FileStarted(*static_cast<const mpv_event_start_file*>(event.data));
    case MPV_EVENT_FILE_LOADED:
        return FileLoaded();
    case MPV_EVENT_END_FILE:
        return FileEnded(*static_cast<const mpv_event_end_file*>(event.data));
    case MPV_EVENT_HOOK:
        return HookReached(event.reply_userdata, *static_cast<const mpv_event_hook*>(event.data));
    case MPV_EVENT_PROPERTY_CHANGE:
        return PropertyChanged(event.reply_userdata, *static_cast<const mpv_event_property*>(event.data));
    case MPV_EVENT_CLIENT_MESSAGE:
        return MessageReceived(*static_cast<const mpv_event_client_message*>(event.data));
    case MPV_EVENT_SEEK:
        seeking = true;
        return;
    case MPV_EVENT_PLAYBACK_RESTART:
        return PlaybackRestarted();
    case MPV_EVENT_LOG_MESSAGE:
        return LogLine(*static_cast<const mpv_event_log_message*>(event.data));
    default:
        return;
    }
}

// Each observer is copied before it runs: it may add observers meanwhile, or shut the engine down.
template <class Observer, class Tell> void Engine::Core::TellEach(const std::vector<Observer>& observers, Tell tell) const
{
    for (std::size_t i = 0, added = observers.size(); i < added && handle; ++i) {
        const Observer observer = observers[i];
        tell(observer);
    }
}

void Engine::Core::FileStarted(const mpv_event_start_file& start)
{
    seeking = false; // a seek in the file before ends with it
    TellEach(files, [&](const FileObserver& observer) {
        if (observer.started)
            observer.started(start.playlist_entry_id);
    });
}

void Engine::Core::FileLoaded()
{
    TellEach(files, [](const FileObserver& observer) {
        if (observer.loaded)
            observer.loaded();
    });
}

void Engine::Core::FileEnded(const mpv_event_end_file& end)
{
    FileEnd ended;
    ended.entry = end.playlist_entry_id;
    if (end.reason == MPV_END_FILE_REASON_ERROR)
        ended.failure = Mpv().error_string(end.error);
    if (end.reason == MPV_END_FILE_REASON_REDIRECT) {
        ended.firstListed = end.playlist_insert_id;
        ended.listed = end.playlist_insert_num_entries;
    }
    TellEach(files, [&](const FileObserver& observer) {
        if (observer.ended)
            observer.ended(ended);
    });
}

void Engine::Core::HookReached(uint64_t id, const mpv_event_hook& hook)
{
    MarkOpenTime(hook.name);
    if (id != 0 && id <= hooks.size()) {
        const auto handler = hooks[id - 1];
        RunGuarded("handling an engine hook", handler);
    }
    // However the handler ended, the engine must go on (unless the handler shut it down).
    const int result = handle ? Mpv().hook_continue(handle, hook.id) : 0;
    if (result < 0)
        qCWarning(engineLog, "the engine did not go on after the hook %s: %s", hook.name, Mpv().error_string(result));
    MarkOpenTime("hook-answered");
}

void Engine::Core::PropertyChanged(uint64_t id, const mpv_event_property& property)
{
    if (id == 0 || id > observers.size())
        return;
    const auto changed = observers[id - 1];
    changed(property);
}

void Engine::Core::MessageReceived(const mpv_event_client_message& message)
{
    if (message.num_args == 0)
        return;
    const std::string name = message.args[0];
    TellEach(messages, [&](const auto& received) { received(name); });
}

void Engine::Core::PlaybackRestarted()
{
    if (std::exchange(seeking, false))
        TellEach(seekSettled, [](const auto& settled) { settled(); });
}

void Engine::Core::LogLine(const mpv_event_log_message& message)
{
    if (!Watch().line)
        return;
    std::string line = std::string(message.prefix) + ": " + message.text;
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    Watch().line(line);
}

void Engine::SetRenderRelease(std::function<void()> release) { core_->renderRelease = std::move(release); }

void Engine::ReleaseRender()
{
    if (auto release = std::exchange(core_->renderRelease, nullptr))
        release();
}

void Engine::Shutdown()
{
    if (core_->initThread.joinable()) {
        core_->initThread.join();
        core_->made = core_->madeByThread;
    }
    ReleaseRender();
    core_->handle = nullptr;
    if (mpv_handle* handle = std::exchange(core_->made, nullptr)) {
        Mpv().set_wakeup_callback(handle, nullptr, nullptr);
        Mpv().terminate_destroy(handle);
    }
}

} // namespace mediaplayer
