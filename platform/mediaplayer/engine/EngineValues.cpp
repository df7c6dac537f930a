#include "platform/mediaplayer/engine/EngineValues.h"
#include <charconv>

namespace mediaplayer {

std::string NumberValue(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

} // namespace mediaplayer
