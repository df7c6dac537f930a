#pragma once
// Keys pressed as a keyboard presses them: XTest events sent to the X server of $DISPLAY (xdotool),
// so that all that listens to the server sees them (a screen reader's key handling, the window
// manager), not only the window with the focus, as Qt's simulated keys reach it.
#include <QString>

namespace testmedia {

// `keys` in xdotool's names ("KP_Enter", "ctrl+o"); false when xdotool is missing or refuses them.
bool PressOnXServer(const QString& keys);

} // namespace testmedia
