#include "video/TaskTimes.h"
#include <cstdio>
#include <cstring>
#include <string>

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

std::optional<std::chrono::nanoseconds> RunQueueDelay(pid_t task)
{
    // "time on a core, time waiting on a run queue, time slices", in nanoseconds. /proc/TID works
    // for any thread of the system, listed or not.
    const auto line = ProcLine(task, "schedstat");
    unsigned long long running = 0, waiting = 0;
    if (!line || std::sscanf(line->c_str(), "%llu %llu", &running, &waiting) != 2)
        return std::nullopt;
    return std::chrono::nanoseconds(waiting);
}

std::optional<long long> CpuTicks(pid_t process)
{
    // "pid (name) state ..." with utime and stime the 14th and 15th fields; the name may hold
    // spaces and parentheses, so the fields are counted from its last ')'.
    const auto line = ProcLine(process, "stat");
    const char* fields = line ? std::strrchr(line->c_str(), ')') : nullptr;
    long long user = 0, system = 0;
    if (!fields || std::sscanf(fields + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lld %lld", &user, &system) != 2)
        return std::nullopt;
    return user + system;
}

} // namespace mediaplayer
