#include "platform/mediaplayer/video/TaskTimes.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace mediaplayer {
namespace {

// The first line of a /proc file of `task`, or nothing.
std::optional<std::string> ProcLine(pid_t task, const char* file)
{
    const std::string path = "/proc/" + std::to_string(task) + "/" + file;
    std::FILE* stream = std::fopen(path.c_str(), "re");
    if (!stream)
        return std::nullopt;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, stream) != nullptr;
    std::fclose(stream);
    return read ? std::optional<std::string>(line) : std::nullopt;
}

} // namespace

std::optional<TaskSchedule> Schedule(pid_t task)
{
    // "time on a core, time waiting on a run queue, time slices", in nanoseconds. /proc/TID works
    // for any thread of the system, listed or not.
    const auto line = ProcLine(task, "schedstat");
    unsigned long long running = 0, waiting = 0;
    if (!line || std::sscanf(line->c_str(), "%llu %llu", &running, &waiting) != 2)
        return std::nullopt;
    return TaskSchedule{std::chrono::nanoseconds(running), std::chrono::nanoseconds(waiting)};
}

std::optional<std::chrono::nanoseconds> RunQueueDelay(pid_t task)
{
    const auto schedule = Schedule(task);
    return schedule ? std::optional(schedule->waiting) : std::nullopt;
}

std::optional<ProcessTimes> Times(pid_t process)
{
    // "pid (name) state ..." with utime and stime the 14th and 15th fields; the name may hold
    // spaces and parentheses, so the fields are counted from its last ')'.
    const auto line = ProcLine(process, "stat");
    const char* fields = line ? std::strrchr(line->c_str(), ')') : nullptr;
    char state = 0;
    long long user = 0, system = 0;
    if (!fields || std::sscanf(fields + 1, " %c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lld %lld", &state, &user, &system) != 3)
        return std::nullopt;
    static const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const auto cpu = std::chrono::nanoseconds(std::chrono::seconds(user + system)) / (ticksPerSecond > 0 ? ticksPerSecond : 100);
    return ProcessTimes{state == 'R', cpu};
}

} // namespace mediaplayer
