#include "platform/mediaplayer/control/FailureNotice.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include <cctype>
#include <utility>

namespace mediaplayer {
namespace {

// show-text takes a time in milliseconds; this is the longest it accepts, some 24 days.
constexpr const char* kUntilCleared = "2147483647";

} // namespace

void FailureNotice::Show(const std::string& reason)
{
    std::string text = "Cannot play this file\n" + reason;
    const auto first = text.find('\n') + 1; // the engine's reasons are never empty
    text[first] = char(std::toupper(static_cast<unsigned char>(text[first])));
    // Array arguments are taken literally: nothing in the reason is expanded as a property.
    engine_.Post({command::kShowText, text.c_str(), kUntilCleared});
    text_ = std::move(text);
    if (changed_)
        changed_(text_.substr(first));
}

void FailureNotice::Clear()
{
    if (std::exchange(text_, {}).empty())
        return;
    engine_.Post({command::kShowText, "", "1"});
    if (changed_)
        changed_({});
}

} // namespace mediaplayer
