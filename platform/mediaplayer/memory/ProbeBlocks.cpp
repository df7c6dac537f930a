#include "platform/mediaplayer/memory/ProbeBlocks.h"
#include "platform/mediaplayer/engine/Engine.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "platform/mediaplayer/memory/LargeBlocks.h"

namespace mediaplayer {
namespace {

void ProbeEnded() { KeepProbeBlocksOnHeap(false); }

} // namespace

bool KeepFormatProbesOnHeap(Engine& engine)
{
    // What ends a probe first: without it, none may begin.
    engine.ObserveFiles({.ended = [](const FileEnd&) { ProbeEnded(); }});
    return engine.AddHook(hook::kOnPreloaded, ProbeEnded)
        && engine.AddHook(hook::kOnLoad, [] { KeepProbeBlocksOnHeap(true); });
}

} // namespace mediaplayer
