/*
 * Keeps absolute paths and prefixes the rest: "-" becomes "./-".
 */
#include "platform/mediaplayer/control/LocalFileArgument.h"

namespace mediaplayer {

std::string LocalFileArgument(const std::string& path)
{
    if (path.starts_with('/'))
        return path;
    return "./" + path;
}

} // namespace mediaplayer
