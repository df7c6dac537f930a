#pragma once
// One libmpv player core: background loading and start-up, event delivery and orderly teardown.
// libmpv's own types stay behind the private side (engine/EngineCore.h, for the engine's sources).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mediaplayer {

// The engine's account of one file's end. Entries are the engine's playlist entry ids.
struct FileEnd {
    int64_t entry = 0;
    std::optional<std::string> failure; // the engine's own words, where it could not play the file
    // A playlist (or folder) is replaced by what it lists: the ids first .. first + count - 1.
    int64_t firstListed = 0;
    int listed = 0;
};

// One of a file's chapters: where it starts, in seconds, and its title where it has one.
struct Chapter {
    double time = 0;
    std::optional<std::string> title;
};

// What one observer of the engine's files hears; each member may be left out.
struct FileObserver {
    std::function<void(int64_t entry)> started{}; // as each file starts to load
    std::function<void()> loaded{};               // once it has opened and its tracks are known
    std::function<void(const FileEnd&)> ended{};
};

class Engine {
public:
    // Cheap: the library is loaded and the core made only when it starts.
    static std::unique_ptr<Engine> Create();
    // Why the engine's library could not be loaded, for the user: its name, the loader's reason and
    // the package that installs it (also written to standard error when it happens); empty when it
    // loaded.
    static const std::string& LoadError();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Before the start, options are kept and handed to the core as it is made, where one the core
    // refuses is logged by name and fails the start. Refusals afterwards are logged here too.
    bool SetOption(const char* name, const std::string& value);
    bool SetProperty(const char* name, const std::string& value);
    // Sets `name` without waiting for the core, whatever its stage: an option before the core
    // starts (kept for it while it is being made or started), a posted `set` once it runs.
    bool SetSoon(const char* name, const std::string& value);
    // A list of texts as a whole (paths with any bytes in them, no separator parsed).
    bool SetList(const char* name, const std::vector<std::string>& values);
    // Empty before the start and where the engine has no value. From the GUI thread, or from any
    // thread between the start being reported and Shutdown: the core does not change in between.
    std::optional<std::string> Property(const char* name) const;
    // `text` with the engine's properties filled in as its on-screen messages show them ("${volume}"
    // as "48"); empty before the start or where the engine refuses. Waits for the core: for tests.
    std::optional<std::string> Expanded(const char* text) const;
    // The loaded file's chapters, in order; empty where it has none, or nothing is loaded.
    std::vector<Chapter> Chapters() const;
    // Replaces them: before the engine has handed them on (in the on_preloaded hook), what the
    // controller and chapter seeking see. False, logged, when the engine refuses.
    bool SetChapters(const std::vector<Chapter>& chapters);
    // Runs a command and waits for it; false, logged, when it fails. Only inside a hook's handler,
    // where the core is waiting for us anyway and answers at once.
    bool RunInHook(std::initializer_list<const char*> args);
    // Queues a command without waiting for it to run; false, logged, when the engine refuses it at
    // once. Arguments go to the engine as an array: nothing in them is parsed as a command line.
    // Never waiting matters: the core decodes and filters each frame before it takes the next
    // request (a second and more for a frame of 8000x8000), and while a file starts it waits for the
    // GUI thread to draw. Queued commands run in the order they were posted.
    bool Post(std::initializer_list<const char*> args);

    // Loads the library, makes the core and applies the kept options, on a worker thread; `made` then
    // runs on the GUI thread with the outcome. The made core takes options, properties and a render
    // context, and plays nothing until it is started.
    void StartMaking(std::function<void(bool ok)> made);
    // Starts the core on a worker thread (making it first unless it was made), which takes a while:
    // the engine loads its scripts and fonts. `done` then runs on the GUI thread with the outcome.
    void StartInitialize(std::function<void(bool ok)> done);

    // The engine's events, each told to a list of observers. Every Observe*, Follow and AddHook adds
    // one, on the GUI thread, and none replaces another; none can be taken back. They run on the GUI
    // thread, from the start's report until Shutdown, never after it (not even the rest of an event
    // whose observer shut the engine down): whatever an observer names must outlive the engine's
    // Shutdown (the rooms of the started engine live as long as it does, and simply subscribe once).
    // The observers of one event run in the order they were added; one added meanwhile hears from the
    // next event on. Each property observer is an observation of its own, reported by the engine
    // apart from the others (one change to each), in no order promised among them. What an observer
    // throws is caught where the engine's events are handled (RunGuarded, base/NoThrow.h) and ends
    // that round of them: the observers after it do not hear that event.
    //
    // Once started: `changed` runs on the GUI thread with a flag property's value, first as it
    // stands and then each time it changes; a property with no value just now (a track's, while
    // there is no such track) counts as false. False, logged, when the engine will not watch it.
    bool ObserveFlag(const char* name, std::function<void(bool)> changed);
    // As ObserveFlag, for a number or a text; empty where the property has no value just now.
    bool ObserveNumber(const char* name, std::function<void(std::optional<double>)> changed);
    bool ObserveText(const char* name, std::function<void(std::optional<std::string>)> changed);
    // As those, keeping the value in `value` (which must outlive the engine's start) before `changed`
    // runs; a number with no value just now keeps the one before.
    bool Follow(const char* name, bool& value, std::function<void()> changed);
    bool Follow(const char* name, double& value, std::function<void()> changed);
    bool Follow(const char* name, std::optional<double>& value, std::function<void()> changed);
    bool Follow(const char* name, std::optional<std::string>& value, std::function<void()> changed);
    // These three may be added before the start too.
    // `settled` runs after each seek, once playback goes on from the new position.
    void ObserveSeeks(std::function<void()> settled);
    // Each file's start, load and end, in the engine's order.
    void ObserveFiles(FileObserver observer);
    // `received` runs with the name of each message sent to this client, the core's first
    // ("script-message-to main NAME", as the key bindings send them).
    void ObserveMessages(std::function<void(const std::string& name)> received);
    // Once started: `handler` runs on the GUI thread each time the engine reaches the hook `name`
    // (on_load: a file is about to be opened, its "path" readable); the engine waits until it
    // returns, and runs the handlers of one hook in the order they were added. What it throws is
    // logged and the engine goes on. False, logged, when the engine will not call it.
    bool AddHook(const char* name, std::function<void()> handler);

    // The render context must go before the core; its owner leaves the freeing step here.
    void SetRenderRelease(std::function<void()> release);
    void ReleaseRender();

    // Frees the render context and destroys the core; later calls do nothing.
    void Shutdown();

private:
    friend class RenderContext; // the only other user of the core
    struct Core;                // everything libmpv's: engine/EngineCore.h

    Engine();
    std::unique_ptr<Core> core_;
};

} // namespace mediaplayer
