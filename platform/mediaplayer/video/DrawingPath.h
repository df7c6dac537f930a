#pragma once
// Which way the video is drawn. OpenGL pays where a GPU draws it; where the CPU draws OpenGL itself
// (Mesa's llvmpipe and the like), drawing into memory and painting that costs about half as much.
#include <string_view>

namespace mediaplayer {

enum class DrawingPath { OpenGL, Software };

// From the renderer name the OpenGL driver reports (GL_RENDERER): software for the CPU renderers,
// which all name themselves, and for an empty name (no OpenGL); OpenGL for anything else.
DrawingPath PathForRenderer(std::string_view renderer);

// Call first in main, before the application object and any thread: the renderer is then read by a
// child process while the window comes up, and the OpenGL driver is loaded into this process only if
// the video is drawn through it (on X11: on Wayland, Qt 6.4 loads it as the window is first shown). Without it the renderer is read in this process. Where OpenGL may
// draw, it also chooses Qt's OpenGL integration first (qtfixes/GlIntegration.h), for the probe and the window.
void PrepareDrawingPath();

// Decided on first use and kept for the run (GUI thread, once the window is on screen: it waits for
// the renderer's name while the probe works, however busy the machine, and a few seconds of the
// probe's own time where a driver hangs). A machine without a GPU device
// draws into memory without reading the renderer at all. KAVREL_DRAWING_PATH=opengl or =software
// forces a path where OpenGL exists, for comparing the two.
DrawingPath ChosenDrawingPath();

const char* PathName(DrawingPath path); // "opengl" or "software"

} // namespace mediaplayer
