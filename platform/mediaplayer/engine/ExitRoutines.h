#pragma once
// exit() skips destructors and may come while files play: what must be undone before the process's
// static objects and late-loaded libraries go (an engine's threads, a screen saver held) is
// registered here and undone by one exit routine, latest registered first.
#include <functional>

namespace mediaplayer {

// `undo` runs at exit unless cancelled first; `owner` names the entry to cancel. Any thread.
void UndoAtExit(const void* owner, std::function<void()> undo);
void CancelUndoAtExit(const void* owner);

// Exit routines run in reverse order of installation, and libraries loaded later (the engine, the
// OpenGL driver and Qt's plugin for it, Qt's D-Bus machinery) tear down before earlier routines run.
// Installing the routine again once they are in keeps it ahead of them; it does its work only once.
void RenewExitRoutine();

} // namespace mediaplayer
