#pragma once
// libmpv, loaded at run time on the engine's start thread. Linked in, it would make the program map
// some 190 libraries before its window could appear; loaded here, that happens while the window is
// already on screen. For the engine's own sources (engine/*.cpp) only: above them, Engine's types.
#include <mpv/client.h>
#include <mpv/render.h>
#include <string>

namespace mediaplayer {

#define KAVREL_MPV_FUNCTIONS(X)                                                                         \
    X(create) X(initialize) X(terminate_destroy) X(set_wakeup_callback) X(wait_event) X(set_option_string) \
    X(set_property_string) X(get_property_string) X(free) X(command_async)                   \
    X(observe_property) X(render_context_create) X(render_context_free) X(render_context_render)        \
    X(render_context_set_update_callback) X(render_context_update) X(error_string)                  \
    X(render_context_report_swap) X(request_log_messages) X(command) X(hook_add) X(hook_continue)      \
    X(get_property) X(set_property) X(free_node_contents) X(command_ret)

struct MpvLibrary {
#define KAVREL_MPV_MEMBER(name) decltype(&::mpv_##name) name = nullptr;
    KAVREL_MPV_FUNCTIONS(KAVREL_MPV_MEMBER)
#undef KAVREL_MPV_MEMBER
};

// Loads the library once, from any thread; null when it or one of its functions is missing.
const MpvLibrary* LoadMpv();

// Why the library could not be loaded, for the user: its name, the loader's reason and the package
// that installs it (also written to standard error when it happens); empty when it loaded.
const std::string& MpvLoadError();

// The loaded library; only valid once LoadMpv has succeeded (every engine handle implies it).
const MpvLibrary& Mpv();

} // namespace mediaplayer
