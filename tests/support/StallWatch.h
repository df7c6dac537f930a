#pragma once
// Times every trip through the GUI thread's event loop from a thread of its own: a call is posted,
// and the time until it runs is noted. So a freeze shows even while the test itself is waiting, and
// whatever froze the loop (the program, the engine's callbacks, the test's own steps). Only what
// the watcher is awake to see counts: when the whole process stops (a busy machine), so does it.
#include <QObject>
#include <atomic>
#include <chrono>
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

    QObject gui_; // the calls are posted to it
    std::atomic<bool> stop_{false};
    std::atomic<long long> longest_{0};
    std::atomic<std::chrono::steady_clock::time_point> taken_{std::chrono::steady_clock::now()};
    std::thread thread_;
};

} // namespace testmedia
