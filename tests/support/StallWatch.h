#pragma once
// Times every trip through the GUI thread's event loop from a thread of its own: a call is posted,
// and the time until it runs is noted. So a freeze shows even while the test itself is waiting, and
// whatever froze the loop (the program, the engine's callbacks, the test's own steps). What the
// machine takes away is not counted: the time the GUI thread was ready to run but waited for a core
// (the kernel's run-queue delay of that thread), and any pause the watcher shares (the whole
// process held up). So a stall is the program's own, on an idle machine as on a busy one.
#include <QObject>
#include <atomic>
#include <chrono>
#include <sys/types.h>
#include <thread>

namespace testmedia {

class StallWatch {
public:
    StallWatch(); // made on the GUI thread
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // The longest wait seen since the last call (or since the watch was made); a wait under way
    // counts from the call on.
    std::chrono::milliseconds Take();

private:
    static constexpr std::chrono::milliseconds kLongestTick{100}; // a tick's share of a wait, at most

    void Run();
    void Note(std::chrono::steady_clock::duration waited);
    std::chrono::nanoseconds GuiRunQueueDelay() const; // zero where the kernel keeps no such count

    QObject gui_; // the calls are posted to it
    const pid_t guiThread_;
    std::atomic<bool> stop_{false};
    std::atomic<long long> longest_{0};
    std::atomic<std::chrono::steady_clock::time_point> taken_{std::chrono::steady_clock::now()};
    std::thread thread_;
};

} // namespace testmedia
