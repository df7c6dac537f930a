#include "engine/ExitRoutines.h"
#include "engine/NoThrow.h"
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace mediaplayer {
namespace {

struct Entry {
    const void* owner;
    std::function<void()> undo;
};

// Never destroyed: the exit routine itself uses them, after static objects may have gone.
std::mutex& Lock()
{
    static auto* m = new std::mutex;
    return *m;
}

std::vector<Entry>& Entries()
{
    static auto* entries = new std::vector<Entry>;
    return *entries;
}

void UndoAll()
{
    std::vector<Entry> entries;
    {
        std::lock_guard lock(Lock());
        entries.swap(Entries());
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        RunGuarded("undoing at exit", it->undo);
}

} // namespace

void RenewExitRoutine()
{
    if (std::atexit(UndoAll) != 0)
        qWarning("media player: cannot install the exit routine");
}

void UndoAtExit(const void* owner, std::function<void()> undo)
{
    RenewExitRoutine();
    std::lock_guard lock(Lock());
    Entries().push_back({owner, std::move(undo)});
}

void CancelUndoAtExit(const void* owner)
{
    std::lock_guard lock(Lock());
    std::erase_if(Entries(), [owner](const Entry& e) { return e.owner == owner; });
}

} // namespace mediaplayer
