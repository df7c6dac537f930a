#pragma once
// Work a registered class needs done as the process starts, before the application object and any
// thread exist: our stand-in for an in-process server's attach to the process. Classes register it
// while the program's static objects are built, as they register themselves; the start-up code runs
// it once, in the order registered, knowing nothing of what it does.

using ProcessStartRoutine = void (*)();

void RegisterProcessStart(ProcessStartRoutine routine);
// Runs every registered routine; later calls do nothing.
void RunProcessStart();

struct ProcessStartRegistration {
    explicit ProcessStartRegistration(ProcessStartRoutine routine) { RegisterProcessStart(routine); }
};
