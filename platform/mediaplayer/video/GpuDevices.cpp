#include "video/GpuDevices.h"
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace mediaplayer {
namespace {

bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool DrmNodeIn(const std::string& dri)
{
    DIR* dir = opendir(dri.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with("card") || name.starts_with("renderD")) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

bool GpuDevicePresent(const std::string& devices)
{
    return DrmNodeIn(devices + "/dri") || Exists(devices + "/nvidiactl") || Exists(devices + "/dxg");
}

} // namespace mediaplayer
