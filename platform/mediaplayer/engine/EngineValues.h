#pragma once
// Values as the engine reads them in text, for options, properties and commands' arguments.
#include <string>

namespace mediaplayer {

// Locale-free, the shortest text that reads back as `value`.
std::string NumberValue(double value);
inline const char* FlagValue(bool value) { return value ? "yes" : "no"; }

} // namespace mediaplayer
