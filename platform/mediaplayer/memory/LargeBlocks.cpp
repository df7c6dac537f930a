#include "platform/mediaplayer/memory/LargeBlocks.h"
#include "platform/mediaplayer/base/LogCategories.h"
#include "platform/mediaplayer/base/Sanitizers.h"
#include <QtGlobal>
#include <malloc.h>

namespace mediaplayer {

#ifndef KAVREL_SANITIZED
namespace {

void MapApartFrom(int bytes)
{
    // A threshold set here stays put: the C library no longer raises it as blocks are freed.
    if (mallopt(M_MMAP_THRESHOLD, bytes) != 1)
        qCWarning(videoLog, "the C library would not map blocks of %d bytes apart", bytes);
}

} // namespace
#endif

void MapLargeBlocksApart()
{
#ifndef KAVREL_SANITIZED
    MapApartFrom(kLargeBlockBytes);
    if (mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes) != 1)
        qCWarning(videoLog, "the C library would not keep %d bytes freed at a heap's top", kKeptFreeBytes);
#endif
}

void KeepProbeBlocksOnHeap(bool probing)
{
#ifndef KAVREL_SANITIZED
    MapApartFrom(probing ? kProbeBlockBytes : kLargeBlockBytes);
#else
    Q_UNUSED(probing);
#endif
}

} // namespace mediaplayer
