#pragma once
// Values as the engine reads them in text, for options, properties and commands' arguments.
#include <charconv>
#include <optional>
#include <string>

namespace mediaplayer {

// Locale-free, the shortest text that reads back as `value`.
std::string NumberValue(double value);
inline const char* FlagValue(bool value) { return value ? "yes" : "no"; }

// A number the engine gave as text; none where it gave nothing, or no number of that type.
template <typename Number> std::optional<Number> NumberFrom(const std::optional<std::string>& text)
{
    Number value{};
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace mediaplayer
