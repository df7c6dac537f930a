#include "platform/mediaplayer/control/EngineOptions.h"
#include "platform/mediaplayer/base/OpenTimes.h"
#include "platform/mediaplayer/control/MetadataLimits.h"
#include "platform/mediaplayer/control/OnScreenWords.h"
#include "platform/mediaplayer/control/ScreenSizedFrames.h"
#include "platform/mediaplayer/control/StopKeepsFile.h"
#include "platform/mediaplayer/desktop/ScreenshotFolder.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "platform/mediaplayer/engine/EngineValues.h"
#include "platform/mediaplayer/video/GpuDevices.h"
#include <algorithm>
#include <utility>

namespace mediaplayer {
namespace {

// The engine's own quit keys would end the core under the window, and its stop would unload the
// file: here they stop and keep it (control/StopKeepsFile.h). Its key for a screenshot of every frame
// fills the Pictures folder at the frame rate; one a press is enough. The keys that show a message
// show it in the window's language (control/OnScreenWords.h).
std::string KeyBindings()
{
    std::string bindings = "memory://";
    const std::string stop = std::string(command::kScriptMessageTo) + " " + command::kCoreClient + " " + kStopMessage;
    for (const char* key : {"q", "Q", "Ctrl+w", "Ctrl+c", "STOP"})
        bindings += std::string(key) + " " + stop + "\n";
    return bindings + "POWER ignore\nCLOSE_WIN ignore\nAlt+s ignore\n" + WordedKeyBindings();
}

// What libavformat itself allows for anything read from a local file.
constexpr const char* kLocalProtocolsOnly = "protocol_whitelist=[file,crypto,data]";

bool ApplyAll(Engine& engine, std::initializer_list<std::pair<const char*, std::string>> options)
{
    for (const auto& [name, value] : options)
        if (!engine.SetOption(name, value))
            return false;
    return true;
}

// Always shown, the controller sits beneath the picture: the engine boxes the video above its bar.
std::string ControllerScriptOptions(ControllerMode mode)
{
    const std::string title = std::string(",osc-title=") + kControllerTitle; // control/MetadataLimits.h
    if (mode == ControllerMode::Always)
        return "osc-idlescreen=no,osc-visibility=always,osc-boxvideo=yes" + title;
    return "osc-idlescreen=no,osc-visibility=auto" + title;
}

} // namespace

bool ApplyFixedOptions(Engine& engine)
{
    // For bench/first-frame only (base/OpenTimes.h).
    if (const std::string& log = EngineLogFile(); !log.empty() && !engine.SetOption(property::kLogFile, log))
        return false;
    return ApplyAll(engine, {
        {property::kVo, "libmpv"},
        {property::kConfig, "no"},
        {property::kLoadScripts, "no"},
        {property::kYtdl, "no"},
        {property::kLoadUnsafePlaylists, "no"},
        // Playlist entries, streams and segment references inside a local file lead to local files
        // only: the engine's own playlist check lets http and the like through, but every network
        // protocol lives in libavformat, which refuses what its whitelist does not name.
        {property::kStreamLavfOptions, kLocalProtocolsOnly},
        {property::kDemuxerLavfOptions, kLocalProtocolsOnly},
        {property::kTerminal, "no"},
        // Of the engine's built-in scripts only the on-screen controller is wanted: each script is a
        // client that the engine waits for as it ends. Profiles come from configuration, which is
        // not read, and the console would let anything be typed into the engine, network addresses
        // and file writes included.
        {property::kLoadAutoProfiles, "no"},
        {property::kLoadOsdConsole, "no"},
        {property::kIdle, "yes"},
        // Set for each file once it has played (control/StopKeepsFile.h).
        {property::kKeepOpen, "no"},
        // What the keys choose about one file starts afresh with the next: the engine keeps a track
        // chosen by a key (`#` up to "no") as the setting for every later file, which then plays
        // without sound. The listener's volume and mute stay.
        {property::kResetOnNextFile, "aid,vid,sid,secondary-sid,ab-loop-a,ab-loop-b,sub-delay,audio-delay"},
        {property::kInputDefaultBindings, "yes"},
        {property::kInputConf, KeyBindings()},
        {property::kInputCursor, "yes"},
        // Double clicks are told by the desktop's event times and passed on as such: the engine
        // would time the presses as they reach it, late when the GUI thread is busy.
        {property::kInputDoubleClickTime, "0"},
        // The screenshot keys write into the Pictures folder, named after the film, not the engine.
        {property::kScreenshotDirectory, ScreenshotFolder()},
        {property::kScreenshotTemplate, "%F-%n"},
        // The engine hands each frame over when it is due, not up to 50 ms before and then holds the
        // GUI thread inside the render call until then: a click on the menu waited for the next
        // frame's time (a median of 27 ms at 30 frames a second).
        {property::kVideoTimingOffset, "0"},
        // The engine's own output for each sound system, without SDL's after them: with no sound
        // device, SDL's ALSA backend, shut down after failing, waited for a thread of its own that
        // sleeps 100 ms at a time, and the engine opens the sound before it shows the first frame.
        {property::kAo, "pipewire,pulse,alsa,jack"},
        // Without a sound device a file still plays, silent, as video does; it does not just end.
        {property::kAudioFallbackToNull, "yes"},
    });
}

bool ApplySettings(Engine& engine, const PlayerSettings& s)
{
    const bool controller = s.controller == ControllerMode::Always || s.controller == ControllerMode::OnMovement;
    // A start position, even 0, is a seek before the first frame; at 0 the file just plays.
    if (s.startPosition > 0 && !engine.SetOption(property::kStart, NumberValue(s.startPosition)))
        return false;
    return ApplyAll(engine, {
        {property::kSpeed, NumberValue(s.rate)},
        {property::kVolume, std::to_string(s.volume)},
        {property::kMute, FlagValue(s.mute)},
        {property::kLoopFile, s.playCount > 1 ? std::to_string(s.playCount - 1) : "no"},
        {property::kKeepAspect, FlagValue(!s.stretchToFit)},
        {property::kFullScreen, FlagValue(s.fullScreen)},
        {property::kOsc, FlagValue(controller)},
        {property::kScriptOptions, ControllerScriptOptions(s.controller)},
        // Subtitles stay on the picture: the margin beneath a boxed video is the controller's.
        {property::kSubUseMargins, FlagValue(s.controller != ControllerMode::Always)},
        {property::kVid, s.controller == ControllerMode::NoVideo ? "no" : "auto"},
    });
}

DecoderChoice ChooseDecoder(DrawingPath path, bool eglContext, bool cudaDriver, bool renderNode)
{
    // Frames decoded by the GPU are drawn where they are only on the OpenGL path: NVIDIA's through
    // CUDA, VA-API's (Intel, AMD, nouveau) only through EGL.
    const bool opengl = path == DrawingPath::OpenGL;
    if (opengl && cudaDriver)
        return {"nvdec", "cuda"};
    if (opengl && eglContext)
        return {"vaapi", "vaapi"};
    // Otherwise VA-API can still decode and copy each frame back to memory; only where a render node
    // exists, so a machine without a GPU is not made to look for one. On the OpenGL path the interop
    // is named even then: left to itself, the engine loads every one, and CUDA's complains on stderr
    // on every machine without NVIDIA's driver.
    return {renderNode ? "vaapi-copy" : nullptr, opengl ? "no" : nullptr};
}

bool ApplyDrawingPathOptions(Engine& engine, DrawingPath path, bool eglContext)
{
    const bool opengl = path == DrawingPath::OpenGL;
    const DecoderChoice decoder = ChooseDecoder(path, eglContext, opengl && CudaDriverPresent(), RenderNodePresent());
    if (decoder.hwdec && !engine.SetOption(property::kHwdec, decoder.hwdec))
        return false;
    return !decoder.interop || engine.SetOption(property::kHwdecInterop, decoder.interop);
}

bool WatchFilesForDrawingPath(Engine& engine, DrawingPath path)
{
    // Drawn into memory, frames come decoded in memory: a filter costs no copy, and the scaling it
    // takes over would otherwise be done on the GUI thread.
    return path == DrawingPath::OpenGL || ScaleLargeFramesToTheScreens(engine);
}

} // namespace mediaplayer
