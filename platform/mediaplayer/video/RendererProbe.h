#pragma once
// The OpenGL renderer's name, read without loading the OpenGL driver into this process: once loaded,
// the driver (with LLVM, for Mesa's software renderers) stays for the rest of the run, tens of
// megabytes a program that draws without OpenGL never uses.
#include <chrono>
#include <string>

namespace mediaplayer {

// Forks a child that connects to the display on its own, writes the renderer's name to a pipe and
// exits. Only while the process has a single thread and no application object (a forked child gets
// no other thread, and any lock one held stays held); otherwise, or if fork fails, it does nothing
// and ReadRenderer reads the name in this process. A second call does nothing.
void ForkRendererProbe();

// The renderer's name: the child's answer if one was forked, else read here (GUI thread, application
// object in place). Empty where there is no OpenGL, and where the child failed, was killed by a
// signal, or gave no full answer before it was given up as hung (it is then killed): once it has
// done nothing for `patience` (asleep, not run), or used `patience` of CPU time. The wall clock
// does not count: a child that is only slow because the machine is busy (it waits for a core) is
// waited for. The child is reaped before this returns; one never read is killed and reaped at exit.
std::string ReadRenderer(std::chrono::milliseconds patience);

} // namespace mediaplayer
