#include "platform/mediaplayer/desktop/BusCallsThread.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/memory/HeapTrim.h"
#include <QAbstractEventDispatcher>
#include <QTimer>
#include <chrono>
#include <malloc.h>

namespace mediaplayer {
namespace {

// Calls come in bursts (a panel reads every property at once); a second without one ends a flood.
constexpr std::chrono::milliseconds kQuiet{1000};

} // namespace

void BusCallsThread::run()
{
    long residentAfter = ResidentBytes();
    QTimer quiet;
    quiet.setSingleShot(true);
    quiet.setInterval(kQuiet);
    // Each time the calls waiting are answered: where the process has grown as much as a file's end
    // gives back for, the pages go back once no call has come for a while.
    const auto grown = [&] { return ResidentBytes() - residentAfter > HeapTrim::kGrowthBytes; };
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &quiet, [&] {
        if (grown())
            quiet.start();
    });
    connect(&quiet, &QTimer::timeout, [&] {
        RunGuarded("giving back the memory of the bus's calls", [&] {
            malloc_trim(0);
            residentAfter = ResidentBytes();
        });
    });
    exec();
}

} // namespace mediaplayer
