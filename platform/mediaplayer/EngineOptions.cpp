/*
 * Turns the player's fixed choices and saved settings into libmpv option strings and passes them
 * to the engine in list order. Before the start the engine only queues them, so a value libmpv
 * refuses shows up later as a failed start. ApplySettings has to come after ApplyFixedOptions,
 * because it sets osc and script-opts again and the later value wins.
 */
#include "EngineOptions.h"
#include <charconv>
#include <utility>

namespace mediaplayer {
namespace {

std::string Number(double value)
{
    // The shortest form that reads back as the same double fits in 32 characters: 1.5 gives "1.5".
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr; // locale-free
    return std::string(buf, end);
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

// The engine's own quit keys would end the core under the window; here they only stop.
constexpr const char* kKeyBindings = "memory://q stop\nQ stop\nSTOP stop\nPOWER ignore\nCLOSE_WIN ignore\n";

bool ApplyAll(Engine& engine, std::initializer_list<std::pair<const char*, std::string>> options)
{
    // Stops at the first refusal; options already passed on stay set.
    for (const auto& [name, value] : options)
        if (!engine.SetOption(name, value))
            return false;
    return true;
}

std::string ControllerScriptOptions(ControllerMode mode)
{
    return std::string("osc-idlescreen=no,osc-visibility=") + (mode == ControllerMode::Always ? "always" : "auto");
}

} // namespace

bool ApplyFixedOptions(Engine& engine)
{
    return ApplyAll(engine, {
        {"vo", "libmpv"},
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"load-unsafe-playlists", "no"},
        {"terminal", "no"},
        {"idle", "yes"},
        {"keep-open", "no"},
        {"input-default-bindings", "yes"},
        {"input-conf", kKeyBindings},
        {"input-cursor", "yes"},
        {"osc", "yes"},
        {"script-opts", ControllerScriptOptions(ControllerMode::Always)},
    });
}

bool ApplySettings(Engine& engine, const PlayerSettings& s)
{
    const bool controller = s.controller == ControllerMode::Always || s.controller == ControllerMode::OnMovement;
    // loop-file counts the repeats after the first showing: a playCount of 3 gives "2", while 1 or
    // less gives "no".
    return ApplyAll(engine, {
        {"speed", Number(s.rate)},
        {"volume", std::to_string(s.volume)},
        {"mute", YesNo(s.mute)},
        {"start", Number(s.startPosition)},
        {"loop-file", s.playCount > 1 ? std::to_string(s.playCount - 1) : "no"},
        {"keepaspect", YesNo(!s.stretchToFit)},
        {"fullscreen", YesNo(s.fullScreen)},
        {"osc", YesNo(controller)},
        {"script-opts", ControllerScriptOptions(s.controller)},
        {"vid", s.controller == ControllerMode::NoVideo ? "no" : "auto"},
    });
}

} // namespace mediaplayer
