/*
 * Keeps a mutex-guarded list of live engines and an exit routine that shuts down those still on
 * it.
 */
#include "ExitShutdown.h"
#include "Engine.h"
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace mediaplayer {
namespace {

std::mutex& Lock()
{
    static std::mutex* m = new std::mutex; // never destroyed: used by the exit routine itself
    return *m;
}

std::vector<Engine*>& Live()
{
    static auto* engines = new std::vector<Engine*>;
    return *engines;
}

void ShutdownAll()
{
    std::vector<Engine*> engines;
    {
        std::lock_guard lock(Lock());
        // Taking the whole list leaves later runs of the routine nothing to do. The engines are
        // shut down after the lock is released, so a slow teardown does not hold it.
        engines.swap(Live());
    }
    for (Engine* e : engines)
        e->Shutdown();
}

} // namespace

void RenewExitRoutine()
{
    if (std::atexit(ShutdownAll) != 0)
        qWarning("media player: cannot install the exit routine");
}

void RegisterForExit(Engine* engine)
{
    RenewExitRoutine();
    std::lock_guard lock(Lock());
    Live().push_back(engine);
}

void UnregisterForExit(Engine* engine)
{
    std::lock_guard lock(Lock());
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), engine), live.end());
}

} // namespace mediaplayer
