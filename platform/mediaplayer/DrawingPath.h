#pragma once
// Which way the video is drawn. OpenGL pays where a GPU draws it; where the CPU draws OpenGL itself
// (Mesa's llvmpipe and the like), drawing into memory and painting that costs about half as much.
#include <string_view>

namespace mediaplayer {

enum class DrawingPath { OpenGL, Software };

// From the renderer name the OpenGL driver reports (GL_RENDERER): software for the CPU renderers,
// which all name themselves, and for an empty name (no OpenGL); OpenGL for anything else.
DrawingPath PathForRenderer(std::string_view renderer);

// Decided on first use and kept for the run (GUI thread; it loads the OpenGL driver, so call it once
// the window is on screen). KAVREL_DRAWING_PATH=opengl or =software forces a path where OpenGL
// exists, for comparing the two.
DrawingPath ChosenDrawingPath();

const char* PathName(DrawingPath path); // "opengl" or "software"

} // namespace mediaplayer
