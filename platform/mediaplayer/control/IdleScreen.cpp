#include "platform/mediaplayer/control/IdleScreen.h"
#include "platform/mediaplayer/control/PlayerWords.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include <string>

namespace mediaplayer {
namespace {

// Overlay ids are the client's own; the controller's are its script's.
constexpr const char* kOverlayId = "1";
// The overlay's height in its own units; its width follows the area's shape (res_x 0).
constexpr const char* kHeight = "720";

// As the controller's bar lies beneath a boxed picture: a darker strip of controls under a black
// one, the play button and the time in grey. Wider than any area, it is cut at the right edge.
constexpr const char* kBar =
    "{\\an7\\pos(0,664)\\bord0\\shad0\\1c&H000000&\\p1}m 0 0 l 20000 0 l 20000 22 l 0 22{\\p0}\n"
    "{\\an7\\pos(0,686)\\bord0\\shad0\\1c&H262626&\\p1}m 0 0 l 20000 0 l 20000 34 l 0 34{\\p0}\n"
    "{\\an7\\pos(16,692)\\bord0\\shad0\\1c&H5A5A5A&\\p1}m 0 0 l 18 11 l 0 22{\\p0}\n"
    "{\\an7\\pos(48,692)\\bord0\\shad0\\1c&H5A5A5A&\\p1}m 0 0 l 18 0 l 18 22 l 0 22{\\p0}\n"
    "{\\an4\\pos(86,703)\\bord0\\shad0\\fs24\\1c&H5A5A5A&}--:--:--\n";

const std::string kHint = std::string("{\\an5\\bord1.5\\shad0\\fs30\\1c&HD0D0D0&\\3c&H000000&}") + words::kOpenHint
    + "\\N{\\fs24\\1c&H909090&}" + words::kDropHint;

} // namespace

IdleScreen::IdleScreen(Engine& engine, bool bar) : engine_(engine), bar_(bar)
{
    engine_.ObserveFlag(property::kIdleActive, [this](bool idle) { Show(idle); });
}

void IdleScreen::Show(bool idle)
{
    if (!idle) {
        engine_.Post({command::kOsdOverlay, kOverlayId, "none", "", "0", kHeight, "0", "no", "no"});
        return;
    }
    std::string data = bar_ ? kBar : "";
    data += kHint;
    engine_.Post({command::kOsdOverlay, kOverlayId, "ass-events", data.c_str(), "0", kHeight, "0", "no", "no"});
}

} // namespace mediaplayer
