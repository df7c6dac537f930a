/*
 * Loads libmpv at run time into one shared table of function pointers; the attempt is made once
 * and its outcome kept.
 */
#include "MpvLibrary.h"
#include <dlfcn.h>
#include <mutex>

namespace mediaplayer {
namespace {

MpvLibrary library;
bool loaded = false;

bool Load()
{
    void* module = dlopen(KAVREL_MPV_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return false;
// For create, this looks up "mpv_create" and stores it in library.create. The first missing symbol
// fails the whole load.
#define KAVREL_MPV_RESOLVE(name)                                                                       \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(module, "mpv_" #name));              \
    if (!library.name)                                                                                 \
        return false;
    KAVREL_MPV_FUNCTIONS(KAVREL_MPV_RESOLVE)
#undef KAVREL_MPV_RESOLVE
    return true; // the module stays loaded for the rest of the run
}

} // namespace

const MpvLibrary* LoadMpv()
{
    static std::once_flag once;
    std::call_once(once, [] { loaded = Load(); });
    return loaded ? &library : nullptr;
}

// Does not load anything: the pointers are usable only after LoadMpv has returned non-null.
const MpvLibrary& Mpv()
{
    return library;
}

} // namespace mediaplayer
