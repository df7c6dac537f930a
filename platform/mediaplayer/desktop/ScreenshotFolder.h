#pragma once
// Where the engine's screenshot keys put their pictures: the user's Pictures folder, as the desktop
// names it (XDG_PICTURES_DIR in user-dirs.dirs, else ~/Pictures), never the working directory.
#include <string>

namespace mediaplayer {

// The engine makes the folder when it writes the first picture.
std::string ScreenshotFolder();

} // namespace mediaplayer
