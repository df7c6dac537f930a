#pragma once
// Which of Qt's OpenGL integrations draws on X11. The engine hands frames decoded by VA-API (Intel,
// AMD) to OpenGL only through EGL, while Qt 6.4 (6.4.2 here) makes GLX contexts on X11 unless told
// otherwise: so EGL is chosen there, except where NVIDIA's own driver is installed (its decoder's
// interop works with GLX) or the user has chosen an integration. Qt's default by design, not a
// fault: no upstream report found.
namespace mediaplayer {

// Sets QT_XCB_GL_INTEGRATION=xcb_egl in this process's environment unless it is set already or
// `nvidiaDriverInstalled` says NVIDIA's driver is (asked only when the variable is unset). Before
// the application object (Qt reads it as it first makes an OpenGL context) and before the renderer
// probe is forked, so the probe reads the renderer through the integration the window will use.
// Wayland sessions are untouched: Qt reads it only on X11.
void PreferEglOnX11(bool (*nvidiaDriverInstalled)());

} // namespace mediaplayer
