#pragma once
// The window system's connection that hardware decoders reach the GPU through: the engine opens its
// VA-API display on it (on the OpenGL path, with an EGL context current). The one Qt draws on.
namespace mediaplayer {

struct DecoderDisplay {
    enum class Kind { None, X11, Wayland };
    Kind kind = Kind::None;
    void* connection = nullptr; // Xlib's Display* or a wl_display*
};

// X11's where Qt has an Xlib connection, else Wayland's (Qt's public interface from 6.5, its platform
// interface before), else none. GUI thread, application object in place.
DecoderDisplay DisplayForDecoders();

} // namespace mediaplayer
