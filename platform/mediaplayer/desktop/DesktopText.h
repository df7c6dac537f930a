#pragma once
// Text a file says about itself (its title tag), made fit to hand to the desktop's media controls,
// which show it in panels and on the lock screen: bytes that are not UTF-8 become U+FFFD; control
// characters (ESC, newlines, …) become spaces, so no terminal sequence or extra line reaches a log
// or a panel; the explicit bidirectional embeddings, overrides and isolates are left out, so a
// title cannot show its characters in an order other than their own (a name ending "4pm.exe"
// shown as "exe.mp4"); and at most kLongestDesktopText characters are kept, cut at a character
// boundary and ended with "…".
#include <QString>
#include <string_view>

namespace mediaplayer {

inline constexpr qsizetype kLongestDesktopText = 1000;

QString DesktopText(std::string_view bytes);

} // namespace mediaplayer
