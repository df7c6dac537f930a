/*
 * Every wait here is a condition handed to one polling loop, which runs the Qt event loop between
 * checks so that the player can make progress on the calling thread. The conditions read engine
 * properties through the probe, where an empty optional means no value.
 */
#include "tests/support/EngineWait.h"
#include <QCoreApplication>
#include <QThread>

namespace testmedia {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    // Checked before the clock, so a condition that already holds succeeds without processing any
    // events, even with a deadline of zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

bool WaitForProperty(IPlayerProbe& probe, const char* name,
                     const std::function<bool(const std::optional<std::string>&)>& condition,
                     std::chrono::milliseconds deadline)
{
    return WaitUntil([&] { return condition(probe.Property(name)); }, deadline);
}

bool WaitUntilPlaying(IPlayerProbe& probe, const std::string& path, std::chrono::milliseconds deadline)
{
    return WaitUntil([&] {
        // The path goes first, as a time above zero could still belong to the file played before.
        // At "0.000000" the wait goes on; "0.040000" ends it.
        if (probe.Property(property::kPath) != path)
            return false;
        const auto time = probe.Property(property::kPlaybackTime);
        return time && std::stod(*time) > 0.0;
    }, deadline);
}

bool StoppedAtStart(IPlayerProbe& probe)
{
    const auto time = probe.Property(property::kTimePos);
    // A missing time counts as not stopped, not as zero.
    return probe.Property(property::kPath) && probe.Property(property::kPause) == "yes" && time
        && std::stod(*time) <= 0.0;
}

bool WaitUntilStopped(IPlayerProbe& probe, const std::string& path, std::chrono::milliseconds deadline)
{
    return WaitUntil([&] { return probe.Property(property::kPath) == path && StoppedAtStart(probe); }, deadline);
}

bool WaitUntilIdle(IPlayerProbe& probe, std::chrono::milliseconds deadline)
{
    return WaitUntil([&] { return probe.Property(property::kIdleActive) == "yes" && !probe.Property(property::kPath); },
                     deadline);
}

} // namespace testmedia
