#include "platform/mediaplayer/engine/FreedPages.h"
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace mediaplayer {

long ResidentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    std::fclose(statm);
    return read ? resident * sysconf(_SC_PAGESIZE) : 0;
}

FreedPages::FreedPages(std::chrono::milliseconds rest) : residentAfter_(ResidentBytes())
{
    rest_.setSingleShot(true);
    rest_.setInterval(rest);
    QObject::connect(&rest_, &QTimer::timeout, [this] { GiveBack(); });
}

void FreedPages::FileStarted()
{
    rest_.stop();
}

void FreedPages::FileEnded()
{
    if (ResidentBytes() - residentAfter_ > kGrowthBytes)
        GiveBack();
    else
        rest_.start();
}

void FreedPages::GiveBack() noexcept
{
    rest_.stop();
    malloc_trim(0);
    residentAfter_ = ResidentBytes();
}

} // namespace mediaplayer
