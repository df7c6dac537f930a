#pragma once
// Screenshots are named after the film: "<film>-0001.jpg". A film whose name is near the file
// system's limit of 255 bytes would leave no room for the number and the extension (the engine
// then says "Error writing screenshot!"), so the film's part is shortened, at a character boundary,
// for each file as the engine opens it.
#include <string>
#include <string_view>

namespace mediaplayer {

class Engine;

// The longest film part of a picture's name, in bytes: room is left for "-" and up to five digits
// of number, and the longest extension the engine writes (".jpeg", ".webp").
inline constexpr std::size_t kLongestFilmPart = 255 - 1 - 5 - 5;

// The engine's screenshot template for the file at `path`: its name without the extension, cut to
// kLongestFilmPart bytes, its "%" escaped, then "-" and the number.
std::string ScreenshotTemplate(std::string_view path);

// Sets the template for each file as the engine opens it (the engine's on_load hook); false, logged,
// when the engine will not wait for it.
bool NameScreenshotsPerFile(Engine& engine);

} // namespace mediaplayer
