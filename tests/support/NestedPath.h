#pragma once
// Very long file names, for checking that nothing on the way shortens or splits them.
#include <cstddef>
#include <string>

namespace testmedia {

// A relative path of nested 200-byte directories and a .y4m file that makes `base/...` exactly
// `length` bytes long.
inline std::string NestedPathOfLength(const std::string& base, std::size_t length)
{
    std::string relative;
    while (base.size() + 1 + relative.size() + 200 < length)
        relative += std::string(200, 'd') + "/";
    relative += std::string(length - base.size() - 1 - relative.size() - 4, 'f') + ".y4m";
    return relative;
}

} // namespace testmedia
