#pragma once
// exit() may be called while files play: the cores must stop before the process's
// static objects go, or their threads crash or hang the exit.
namespace mediaplayer {

class Engine;

// Registering installs an exit routine that shuts down every engine still registered.
void RegisterForExit(Engine* engine);
void UnregisterForExit(Engine* engine);

// Exit routines run in reverse order of installation, and libraries loaded later (the OpenGL
// driver and Qt's plugin for it) tear down before earlier routines run. Installing the routine
// again once they are in keeps it ahead of them; it runs its work only once.
void RenewExitRoutine();

} // namespace mediaplayer
