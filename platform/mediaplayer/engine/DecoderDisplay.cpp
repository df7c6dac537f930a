#include "platform/mediaplayer/engine/DecoderDisplay.h"
#include <QGuiApplication>
#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#endif
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif

namespace mediaplayer {
namespace {

void* WaylandDisplay()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>())
        return wayland->display();
    return nullptr;
#else
    // Qt 6.4 offers it only through its platform interface; null on any other platform.
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? native->nativeResourceForIntegration("wl_display") : nullptr;
#endif
}

} // namespace

DecoderDisplay DisplayForDecoders()
{
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return {DecoderDisplay::Kind::X11, x11->display()};
#endif
    if (void* wayland = WaylandDisplay())
        return {DecoderDisplay::Kind::Wayland, wayland};
    return {};
}

} // namespace mediaplayer
