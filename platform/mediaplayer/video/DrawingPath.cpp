#include "platform/mediaplayer/video/DrawingPath.h"
#include "platform/mediaplayer/qtfixes/GlIntegration.h"
#include "platform/mediaplayer/video/GpuDevices.h"
#include "platform/mediaplayer/video/RendererProbe.h"
#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cctype>
#include <string>

namespace mediaplayer {
namespace {

// Mesa's llvmpipe, softpipe and swrast ("Software Rasterizer"), its Vulkan lavapipe under zink,
// Google's SwiftShader, Apple's software renderer and WARP under Mesa's d3d12 driver in WSL.
constexpr std::string_view kSoftwareRenderers[] = {"llvmpipe", "softpipe", "software", "swrast", "lavapipe",
                                                    "swiftshader", "basic render driver"};

// A driver that hangs while it loads holds the video back for no longer than this of the probe's own
// time: asleep without running, or spinning (ReadRenderer). A real driver's probe needs some tens to
// hundreds of ms of CPU time; the time a busy machine keeps it waiting for a core does not count.
constexpr std::chrono::seconds kProbePatience{3};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

enum class Forced { Nothing, OpenGL, Software };

// Read once: the path is decided for the whole run.
Forced ForcedPath()
{
    static const Forced forced = [] {
        const QByteArray path = qgetenv("KAVREL_DRAWING_PATH");
        return path == "software" ? Forced::Software : path == "opengl" ? Forced::OpenGL : Forced::Nothing;
    }();
    return forced;
}

// Only a path forced onto OpenGL makes the renderer worth reading on a machine without a GPU.
bool RendererWanted()
{
    static const bool wanted = ForcedPath() == Forced::OpenGL || (ForcedPath() == Forced::Nothing && GpuDevicePresent());
    return wanted;
}

DrawingPath Decide()
{
    if (!RendererWanted())
        return DrawingPath::Software;
    const std::string renderer = ReadRenderer(kProbePatience);
    if (ForcedPath() == Forced::OpenGL && !renderer.empty())
        return DrawingPath::OpenGL;
    return PathForRenderer(renderer);
}

} // namespace

void PrepareDrawingPath()
{
    if (!RendererWanted())
        return; // drawn into memory: OpenGL is never loaded
    PreferEglOnX11(CudaDriverPresent);
    ForkRendererProbe();
}

DrawingPath PathForRenderer(std::string_view renderer)
{
    const std::string name = Lower(renderer);
    const bool software = name.empty() || std::any_of(std::begin(kSoftwareRenderers), std::end(kSoftwareRenderers),
        [&](std::string_view known) { return name.find(known) != std::string::npos; });
    return software ? DrawingPath::Software : DrawingPath::OpenGL;
}

DrawingPath ChosenDrawingPath()
{
    static const DrawingPath path = Decide();
    return path;
}

const char* PathName(DrawingPath path)
{
    return path == DrawingPath::OpenGL ? "opengl" : "software";
}

} // namespace mediaplayer
