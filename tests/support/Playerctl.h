#pragma once
// playerctl, the client most panels and media-key daemons share, aimed at the player (its other
// instances too) on the session bus the test runs on. The player answers on this thread, so its
// events run while the client waits.
#include <QString>
#include <QStringList>

namespace testmedia {

// What playerctl printed, trimmed; "(no answer)" when it hung.
QString Playerctl(const QStringList& arguments);

// Until playerctl prints `expected`, within the patience.
bool PlayerctlSays(const QStringList& arguments, const QString& expected);

} // namespace testmedia
