#pragma once
// How long a task (a process's main thread, or any thread by its id) has been ready to run but
// waiting for a core, as the kernel counts it: what a busy machine takes from it, as opposed to
// what it does or waits for itself. Deadlines that must tell a hung task from a starved one leave
// this out.
#include <chrono>
#include <optional>
#include <sys/types.h>

namespace mediaplayer {

// Since the task began; nothing where the kernel keeps no such count (no scheduler statistics) or
// the task is gone.
std::optional<std::chrono::nanoseconds> RunQueueDelay(pid_t task);

} // namespace mediaplayer
