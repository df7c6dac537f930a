#pragma once
// What the kernel counts of a task's time. Deadlines that must tell a hung task from one that a
// busy machine only holds back read these: the time a task waited for a core is the machine's,
// and a task that runs or waits for a core is still working.
#include <chrono>
#include <optional>
#include <sys/types.h>

namespace mediaplayer {

// A task's time since it began, to the nanosecond: on a core, and ready to run but waiting for one
// (the wait is counted once the task gets a core).
struct TaskSchedule {
    std::chrono::nanoseconds running{0};
    std::chrono::nanoseconds waiting{0};
};

// Of a task (a process's main thread, or any thread by its id); nothing where the kernel keeps no
// such count (no scheduler statistics) or the task is gone.
std::optional<TaskSchedule> Schedule(pid_t task);

// The waiting part of Schedule(task).
std::optional<std::chrono::nanoseconds> RunQueueDelay(pid_t task);

// A process now: whether its main thread is on a core or ready for one, and the CPU time all its
// threads have used, to the kernel's clock tick (10 ms, usually).
struct ProcessTimes {
    bool mainThreadReady = false;
    std::chrono::nanoseconds cpu{0};
};

// Nothing where the process is gone.
std::optional<ProcessTimes> Times(pid_t process);

} // namespace mediaplayer
