#include "video/RunQueueDelay.h"
#include <cstdio>
#include <string>

namespace mediaplayer {

std::optional<std::chrono::nanoseconds> RunQueueDelay(pid_t task)
{
    // "time on a core, time waiting on a run queue, time slices", in nanoseconds. /proc/TID works
    // for any thread of the system, listed or not.
    const std::string path = "/proc/" + std::to_string(task) + "/schedstat";
    std::FILE* stat = std::fopen(path.c_str(), "re");
    if (!stat)
        return std::nullopt;
    unsigned long long running = 0, waiting = 0;
    const bool read = std::fscanf(stat, "%llu %llu", &running, &waiting) == 2;
    std::fclose(stat);
    if (!read)
        return std::nullopt;
    return std::chrono::nanoseconds(waiting);
}

} // namespace mediaplayer
