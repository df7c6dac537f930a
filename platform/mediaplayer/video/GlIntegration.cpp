#include "platform/mediaplayer/video/GlIntegration.h"
#include "platform/mediaplayer/video/GpuDevices.h"
#include <cstdlib>

namespace mediaplayer {

void PreferEglOnX11()
{
    // getenv/setenv, not Qt's: this runs before the application object, on the only thread.
    if (std::getenv("QT_XCB_GL_INTEGRATION") || CudaDriverPresent())
        return;
    setenv("QT_XCB_GL_INTEGRATION", "xcb_egl", 0);
}

} // namespace mediaplayer
