#pragma once
// What the kernel counts of a task's time. Deadlines that must tell a hung task from one that a
// busy machine only holds back read these: the time a task waited for a core is the machine's,
// and a task whose CPU time still grows is still working.
#include <chrono>
#include <optional>
#include <sys/types.h>

namespace mediaplayer {

// How long a task (a process's main thread, or any thread by its id) has been ready to run but
// waiting for a core since it began; nothing where the kernel keeps no such count (no scheduler
// statistics) or the task is gone.
std::optional<std::chrono::nanoseconds> RunQueueDelay(pid_t task);

// The CPU time all threads of a process have used, in the kernel's clock ticks; nothing where the
// process is gone.
std::optional<long long> CpuTicks(pid_t process);

} // namespace mediaplayer
