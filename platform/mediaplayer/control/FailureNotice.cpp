#include "platform/mediaplayer/control/FailureNotice.h"
#include "platform/mediaplayer/control/OnScreenWords.h"
#include "platform/mediaplayer/control/PlayerWords.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include <QString>
#include <utility>

namespace mediaplayer {
namespace {

// show-text takes a time in milliseconds; this is the longest it accepts, some 24 days.
constexpr const char* kUntilCleared = "2147483647";

} // namespace

FailureNotice::FailureNotice(Engine& engine) : engine_(engine)
{
    engine_.ObserveFiles({
        .started = [this](int64_t) { Clear(); },
        .ended = [this](const FileEnd& end) {
            if (end.failure)
                Show(*end.failure);
        },
    });
}

void FailureNotice::Show(const std::string& reason)
{
    QString words = QString::fromStdString(FailureReasonWords(reason));
    if (!words.isEmpty())
        words[0] = words[0].toUpper(); // a line of its own
    const std::string shown = words.toStdString();
    text_ = std::string(words::kCannotPlay) + "\n" + shown;
    // Array arguments are taken literally: nothing in the reason is expanded as a property.
    engine_.Post({command::kShowText, text_.c_str(), kUntilCleared});
    if (changed_)
        changed_(shown);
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
