#include "tests/support/StallWatch.h"
#include "platform/mediaplayer/video/TaskTimes.h"
#include <QMetaObject>
#include <algorithm>
#include <memory>
#include <unistd.h>

namespace testmedia {

using namespace std::chrono_literals;

StallWatch::StallWatch()
    : guiThread_(gettid()), thread_([this] { Run(); })
{
}

StallWatch::~StallWatch()
{
    stop_ = true;
    thread_.join();
}

std::chrono::milliseconds StallWatch::Take()
{
    taken_ = std::chrono::steady_clock::now();
    return std::chrono::milliseconds(longest_.exchange(0));
}

void StallWatch::Run()
{
    while (!stop_) {
        const auto posted = std::chrono::steady_clock::now();
        auto answered = std::make_shared<std::atomic<bool>>(false);
        QMetaObject::invokeMethod(&gui_, [answered] { *answered = true; }, Qt::QueuedConnection);
        // Noted while waiting too: a loop that never comes back still shows. The wait is summed
        // tick by tick, each tick counting at most kLongestTick (a pause the watcher shares, the
        // whole process held up as on a busy virtual machine, is not the loop's) less the time the
        // GUI thread spent waiting for a core meanwhile.
        auto counted = std::chrono::steady_clock::duration::zero();
        auto last = posted;
        auto queued = GuiRunQueueDelay();
        while (!*answered && !stop_) {
            std::this_thread::sleep_for(2ms);
            const auto now = std::chrono::steady_clock::now();
            const auto queuedNow = GuiRunQueueDelay();
            const auto taken = taken_.load();
            if (taken > last)
                counted = {}; // taken meanwhile: the wait under way counts from then on
            const auto tick = std::min<std::chrono::steady_clock::duration>(now - std::max(last, taken), kLongestTick);
            counted += std::max<std::chrono::steady_clock::duration>(tick - (queuedNow - queued), {});
            last = now;
            queued = queuedNow;
            Note(counted);
        }
        std::this_thread::sleep_for(10ms);
    }
}

std::chrono::nanoseconds StallWatch::GuiRunQueueDelay() const
{
    return mediaplayer::RunQueueDelay(guiThread_).value_or(std::chrono::nanoseconds::zero());
}

void StallWatch::Note(std::chrono::steady_clock::duration waited)
{
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
    long long seen = longest_;
    while (ms > seen && !longest_.compare_exchange_weak(seen, ms)) {
    }
}

} // namespace testmedia
