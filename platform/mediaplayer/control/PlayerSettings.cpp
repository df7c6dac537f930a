#include "platform/mediaplayer/control/PlayerSettings.h"
#include "platform/com/WideText.h"
#include <cmath>

namespace mediaplayer {
namespace {

std::optional<ControllerMode> ControllerFromText(std::u16string mode)
{
    for (char16_t& c : mode)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    if (mode == u"full") return ControllerMode::Always;
    if (mode == u"mini") return ControllerMode::OnMovement;
    if (mode == u"none") return ControllerMode::Hidden;
    if (mode == u"invisible") return ControllerMode::NoVideo;
    return std::nullopt;
}

} // namespace

std::optional<PlayerSettings> SettingsFromSavedState(const SavedState& state)
{
    // Positions are fixed by ParseSavedState, so the types below always match.
    const auto& v = state.values;
    const auto text = [&](std::size_t i) { return std::get<std::u16string>(v[i - 1]); };
    const auto real = [&](std::size_t i) { return std::get<double>(v[i - 1]); };
    const auto integer = [&](std::size_t i) { return std::get<std::int32_t>(v[i - 1]); };
    const auto flag = [&](std::size_t i) { return std::get<SavedFlag>(v[i - 1]).value; };

    PlayerSettings s;
    s.url = BytesFromWide(text(1));          // 1  URL
    s.rate = real(2);                        // 2  rate
    s.balance = integer(3);                  // 3  balance
    s.startPosition = real(4);               // 4  current position, seconds
    //                                          5  default frame: there are no frames to target
    s.playCount = integer(6);                // 6  play count
    s.autoStart = flag(7);                   // 7  autostart
    //                                          8  current marker: the engine's files carry no markers here
    //                                          9  invoke URLs: script commands in streams are not run
    //                                          10 base URL: paths are always complete
    s.volume = integer(11);                  // 11 volume
    s.mute = flag(12);                       // 12 mute
    const auto controller = ControllerFromText(text(13)); // 13 uiMode
    s.stretchToFit = flag(14);               // 14 stretch to fit
    //                                          15 windowless video: the video always has its own window
    s.enabled = flag(16);                    // 16 enabled
    //                                          17 context menu: the engine has none; a right click goes to its bindings
    s.fullScreen = flag(18);                 // 18 full screen
    //                                          19-22 caption style, language, file and target: no captions here
    //                                          23 error dialogs: the player never shows dialogs

    if (!controller || !std::isfinite(s.rate) || s.rate <= 0 || !std::isfinite(s.startPosition)
        || s.startPosition < 0 || s.playCount < 1 || s.volume < 0 || s.volume > 100 || s.balance < -100 || s.balance > 100)
        return std::nullopt;
    s.controller = *controller;
    return s;
}

} // namespace mediaplayer
