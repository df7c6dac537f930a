#pragma once
// The desktop's session bus, used only where one runs. libdbus looks for it in
// DBUS_SESSION_BUS_ADDRESS, then at $XDG_RUNTIME_DIR/bus (a socket of this user's); failing both it
// autostarts a bus daemon through the X server (dbus-launch), which outlives the program.
#include <QDBusConnection>
#include <optional>

namespace mediaplayer {

// Before the toolkit starts: where no session bus runs, names one libdbus cannot use, so that
// neither the toolkit (its accessibility bridge asks the session bus as the first widget gets a
// name) nor this program autostarts a daemon. Everything that asks then finds no bus, quietly. A
// bus that does not answer (AskBus, within a few seconds; at once where its daemon is stopped) is
// taken for none the same way, said in one line: the toolkit would wait for it with no end, the
// window never shown.
void KeepToAnsweringSessionBus();

// The session bus, or none where none runs (nothing is started to find out).
std::optional<QDBusConnection> SessionBus();

} // namespace mediaplayer
