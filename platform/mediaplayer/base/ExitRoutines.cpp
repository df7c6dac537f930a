#include "platform/mediaplayer/base/ExitRoutines.h"
#include "platform/mediaplayer/base/LogCategories.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>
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

int exitStatus = 0; // what exit() was given, while the exit routine runs

void UndoAll(int status, void*)
{
    exitStatus = status;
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
    if (on_exit(UndoAll, nullptr) != 0)
        qCWarning(engineLog, "cannot install the exit routine");
}

ExitDeadline::ExitDeadline(std::chrono::milliseconds allowance)
    : watch_([this, allowance, status = exitStatus] {
          std::unique_lock lock(mutex_);
          if (doneChanged_.wait_for(lock, allowance, [this] { return done_; }))
              return;
          std::fflush(nullptr);
          _exit(status);
      })
{
}

ExitDeadline::~ExitDeadline()
{
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    doneChanged_.notify_one();
    watch_.join();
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
