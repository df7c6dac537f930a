#include "DrawingPath.h"
#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtGlobal>
#include <algorithm>
#include <cctype>
#include <string>

namespace mediaplayer {
namespace {

// Mesa's llvmpipe, softpipe and swrast ("Software Rasterizer"), its Vulkan lavapipe under zink,
// Google's SwiftShader, Apple's software renderer and WARP under Mesa's d3d12 driver in WSL.
constexpr std::string_view kSoftwareRenderers[] = {"llvmpipe", "softpipe", "software", "swrast", "lavapipe",
                                                    "swiftshader", "basic render driver"};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// What this display's OpenGL reports; empty when no context can be made current.
std::string OpenGLRenderer()
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    context.doneCurrent();
    return renderer;
}

DrawingPath Decide()
{
    const QByteArray forced = qgetenv("KAVREL_DRAWING_PATH");
    if (forced == "software")
        return DrawingPath::Software;
    const std::string renderer = OpenGLRenderer();
    if (forced == "opengl" && !renderer.empty())
        return DrawingPath::OpenGL;
    return PathForRenderer(renderer);
}

} // namespace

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
