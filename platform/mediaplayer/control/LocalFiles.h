#pragma once
// What a local path is, asked of the file system before the engine opens it: the engine opens
// whatever it is given, and opening a FIFO nobody writes to, or a device, waits for ever.
#include <string>

namespace mediaplayer {

// A regular file or a folder (after symbolic links); false for anything else or what is not there.
bool RegularFileOrFolder(const std::string& path);

// The folder holding `path` holds nothing but regular files and folders: what the engine picks up
// beside a film (subtitles, cover art, linked segments) can be opened without waiting.
bool OnlyRegularFilesBeside(const std::string& path);

// The path with links and "." and ".." resolved; the path itself where that fails.
std::string CanonicalPath(const std::string& path);

} // namespace mediaplayer
