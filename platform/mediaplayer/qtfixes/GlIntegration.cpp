#include "platform/mediaplayer/qtfixes/GlIntegration.h"
#include <cstdlib>

namespace mediaplayer {

void PreferEglOnX11(bool (*nvidiaDriverInstalled)())
{
    // getenv/setenv, not Qt's: this runs before the application object, on the only thread.
    if (std::getenv("QT_XCB_GL_INTEGRATION") || nvidiaDriverInstalled())
        return;
    setenv("QT_XCB_GL_INTEGRATION", "xcb_egl", 0);
}

} // namespace mediaplayer
