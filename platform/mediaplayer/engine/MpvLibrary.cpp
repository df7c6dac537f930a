#include "platform/mediaplayer/engine/MpvLibrary.h"
#include "platform/mediaplayer/base/LogCategories.h"
#include <QtGlobal>
#include <dlfcn.h>
#include <mutex>

namespace mediaplayer {
namespace {

MpvLibrary library;
bool loaded = false;
std::string loadError;

bool Fail()
{
    const char* reason = dlerror();
    loadError = std::string("The media engine library " KAVREL_MPV_SONAME " could not be loaded: ")
        + (reason ? reason : "no reason given");
    if (*KAVREL_MPV_PACKAGE)
        loadError += ". It is installed by the Debian package " KAVREL_MPV_PACKAGE;
    qCWarning(engineLog, "%s", loadError.c_str());
    return false;
}

bool Load()
{
    void* module = dlopen(KAVREL_MPV_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return Fail();
#define KAVREL_MPV_RESOLVE(name)                                                                       \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(module, "mpv_" #name));              \
    if (!library.name)                                                                                 \
        return Fail();
    KAVREL_MPV_FUNCTIONS(KAVREL_MPV_RESOLVE)
#undef KAVREL_MPV_RESOLVE
    return true; // the module stays loaded for the rest of the run
}

std::once_flag once;

} // namespace

const MpvLibrary* LoadMpv()
{
    std::call_once(once, [] { loaded = Load(); });
    return loaded ? &library : nullptr;
}

const std::string& MpvLoadError()
{
    LoadMpv(); // done by now wherever it was first called; this orders the read after it
    return loadError;
}

const MpvLibrary& Mpv()
{
    return library;
}

} // namespace mediaplayer
