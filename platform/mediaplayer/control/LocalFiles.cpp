#include "platform/mediaplayer/control/LocalFiles.h"
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace mediaplayer {

bool RegularFileOrFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

bool OnlyRegularFilesBeside(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return true; // the engine cannot list it either
    while (const dirent* entry = readdir(dir.get())) {
        // The kind the folder reports saves a stat for each plain file; links are followed.
        if (entry->d_type == DT_REG || entry->d_type == DT_DIR)
            continue;
        if (!RegularFileOrFolder(folder + '/' + entry->d_name))
            return false;
    }
    return true;
}

std::string CanonicalPath(const std::string& path)
{
    const std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.c_str(), nullptr), std::free);
    return resolved ? std::string(resolved.get()) : path;
}

} // namespace mediaplayer
