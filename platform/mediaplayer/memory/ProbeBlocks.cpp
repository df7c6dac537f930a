#include "platform/mediaplayer/memory/ProbeBlocks.h"
#include "platform/mediaplayer/engine/Engine.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "platform/mediaplayer/memory/LargeBlocks.h"

namespace mediaplayer {

bool KeepFormatProbesOnHeap(Engine& engine)
{
    // The hook that ends a probe first: without it, none may begin.
    return engine.AddHook(hook::kOnPreloaded, ProbeEnded)
        && engine.AddHook(hook::kOnLoad, [] { KeepProbeBlocksOnHeap(true); });
}

void ProbeEnded() { KeepProbeBlocksOnHeap(false); }

} // namespace mediaplayer
