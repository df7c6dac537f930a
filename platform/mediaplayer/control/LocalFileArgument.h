#pragma once
// A file path made safe to hand to the engine's loadfile.
#include <string>

namespace mediaplayer {

// The engine reads "name://..." as a protocol and "-" as standard input; a path starting
// with "/" or "./" is always a local file, so relative paths get "./" in front.
std::string LocalFileArgument(const std::string& path);

} // namespace mediaplayer
