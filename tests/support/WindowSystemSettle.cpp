#include "tests/support/WindowSystemSettle.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace testmedia {

void SettleWindowSystem()
{
    if (QGuiApplication::platformName() != "wayland")
        return;
    auto* display = static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    if (!display)
        return;
    // Activation takes three turns: a token asked for, the window activated with it, and the
    // keyboard's move sent back.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        wl_display_roundtrip(display);
    }
    QCoreApplication::processEvents();
}

} // namespace testmedia
