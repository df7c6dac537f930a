#pragma once
// An engine with no player around it, for what only the engine's own behaviour shows.
#include "platform/mediaplayer/engine/Engine.h"
#include <initializer_list>
#include <memory>
#include <utility>

namespace testmedia {

// Started with `options` (name and value) set, and with neither picture nor sound output; null
// where the engine refused an option (logged by it) or its start failed or outlasted kPatience.
std::unique_ptr<mediaplayer::Engine> StartBareEngine(
    std::initializer_list<std::pair<const char*, const char*>> options = {});

} // namespace testmedia
