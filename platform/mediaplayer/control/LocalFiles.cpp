#include "control/LocalFiles.h"
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>

namespace mediaplayer {
namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace

std::string LocalFileOf(const std::string& path)
{
    constexpr std::string_view scheme = "file://";
    if (path.size() < scheme.size() || strncasecmp(path.c_str(), scheme.data(), scheme.size()) != 0)
        return path;
    std::string file;
    for (size_t i = scheme.size(); i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size()) {
            const int high = HexDigit(path[i + 1]), low = HexDigit(path[i + 2]);
            if (high >= 0 && low >= 0) {
                file += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        file += path[i];
    }
    return file;
}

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
