#include "platform/mediaplayer/video/GpuDevices.h"
#include <dirent.h>
#include <dlfcn.h>
#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <sys/stat.h>

namespace mediaplayer {
namespace {

bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// A device file in `dri` whose name starts with one of `prefixes`.
bool NodeIn(const std::string& dri, std::initializer_list<std::string_view> prefixes)
{
    DIR* dir = opendir(dri.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        found = std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return name.starts_with(p); });
        if (found)
            break;
    }
    closedir(dir);
    return found;
}

} // namespace

bool GpuDevicePresent(const std::string& devices)
{
    return NodeIn(devices + "/dri", {"card", "renderD"}) || Exists(devices + "/nvidiactl") || Exists(devices + "/dxg");
}

bool RenderNodePresent(const std::string& devices)
{
    return NodeIn(devices + "/dri", {"renderD"});
}

bool CudaDriverPresent()
{
    static const bool present = [] {
        void* driver = dlopen("libcuda.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (driver)
            dlclose(driver);
        return driver != nullptr;
    }();
    return present;
}

} // namespace mediaplayer
