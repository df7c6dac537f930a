#pragma once
// What an external subtitle file costs the player, judged from its bytes before the engine reads
// it. The engine keeps a whole subtitle file in memory, some ten times its size for short lines, and
// its renderer (libass) draws every event on screen at once into each frame, on the GUI thread, at
// about 25 µs an event and 1 µs a character of text here: 200 000 events at once held 7.6 GB and
// froze the window, a 20 MB file of ordinary lines took 190 MB. Nothing in the engine bounds either
// (no option limits the events drawn or a subtitle's memory), so a file past these bounds is never
// given to it:
// - larger than kLargestSubtitleFile;
// - in a text format we read (ASS/SSA, SubRip, WebVTT), more than kMostEventsAtOnce events, or more
//   than kMostTextAtOnce bytes of their text, on screen at any one moment.
// Other formats are bounded by their size only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mediaplayer {

inline constexpr std::size_t kLargestSubtitleFile = 8u << 20;
inline constexpr std::size_t kMostEventsAtOnce = 1000;
inline constexpr std::size_t kMostTextAtOnce = 32u << 10;

// `s` begins with `prefix`, ASCII letters in either case (the scripts' keywords, files' names).
bool StartsWithNoCase(std::string_view s, std::string_view prefix);

// Why `bytes` (the whole file) is too heavy to draw, with the line that shows it; nothing when it
// is within the bounds.
std::optional<std::string> WhySubtitleTextIsTooHeavy(std::string_view bytes);

// The same for the file at `path`, read only when it is no larger than kLargestSubtitleFile; a file
// that cannot be read is left to the engine, which says so itself.
std::optional<std::string> WhySubtitleFileIsTooHeavy(const std::string& path);

} // namespace mediaplayer
