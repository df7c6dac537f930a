#pragma once
// exit() skips destructors and may come while files play: what must be undone before the process's
// static objects and late-loaded libraries go (an engine's threads, a screen saver held) is
// registered here and undone by one exit routine, latest registered first.
#include "platform/mediaplayer/base/Sanitizers.h"
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace mediaplayer {

// What one step at exit may take (an engine's shutdown, the last word to the session bus): tens of
// milliseconds is the usual. The sanitizers' builds are slower at everything, and their leak check,
// which needs the whole exit, is what they are for.
#ifdef KAVREL_SANITIZED
inline constexpr std::chrono::milliseconds kExitStepAllowance{2000};
#else
inline constexpr std::chrono::milliseconds kExitStepAllowance{100};
#endif

// `undo` runs at exit unless cancelled first; `owner` names the entry to cancel. Any thread.
void UndoAtExit(const void* owner, std::function<void()> undo);
void CancelUndoAtExit(const void* owner);

// Exit routines run in reverse order of installation, and libraries loaded later (the engine, the
// OpenGL driver and Qt's plugin for it, Qt's D-Bus machinery) tear down before earlier routines run.
// Installing the routine again once they are in keeps it ahead of them; it does its work only once.
void RenewExitRoutine();

// Inside an undo step at exit: should the step outlast `allowance` (an engine whose core waits for
// a script busy with what a file holds), the process ends there, with the status exit() was given,
// and what is left undone is left to the system, which frees it anyway. Nothing is lost: by then
// the program has nothing left to write.
class ExitDeadline {
public:
    explicit ExitDeadline(std::chrono::milliseconds allowance);
    ~ExitDeadline(); // the step is done in time
    ExitDeadline(const ExitDeadline&) = delete;
    ExitDeadline& operator=(const ExitDeadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable doneChanged_;
    bool done_ = false;
    std::thread watch_;
};

} // namespace mediaplayer
