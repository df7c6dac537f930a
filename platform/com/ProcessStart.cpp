#include "platform/com/ProcessStart.h"
#include <utility>
#include <vector>

namespace {

std::vector<ProcessStartRoutine>& Routines()
{
    static std::vector<ProcessStartRoutine> routines; // built on first use: registrations run at static init
    return routines;
}

} // namespace

void RegisterProcessStart(ProcessStartRoutine routine)
{
    Routines().push_back(routine);
}

void RunProcessStart()
{
    for (ProcessStartRoutine routine : std::exchange(Routines(), {}))
        routine();
}
