#pragma once
// Whether the kernel offers a GPU at all. Every driver that draws OpenGL on a GPU opens one of its
// device files; without any, the renderer could only be one the CPU runs, and reading its name
// would cost as much as starting the window.
#include <string>

namespace mediaplayer {

// Under `devices` (normally "/dev"): a DRM node (dri/card*, dri/renderD*), NVIDIA's control device
// (nvidiactl) or WSL's GPU (dxg). Permissions are not checked: a driver that cannot open the node
// falls back to a software renderer, which the renderer's name then shows.
bool GpuDevicePresent(const std::string& devices = "/dev");

// A DRM render node (dri/renderD*) under `devices`: what a VA-API driver decodes on. Without one no
// hardware decoder can be opened, and asking the engine for one only costs it the attempt.
bool RenderNodePresent(const std::string& devices = "/dev");

// Whether NVIDIA's own driver is installed (its CUDA library loads). Looked up once, then kept.
bool CudaDriverPresent();

} // namespace mediaplayer
