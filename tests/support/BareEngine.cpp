/*
 * Turns the engine's asynchronous start into a blocking call: options go in first, then events are
 * processed until the callback fills a local optional, where empty means no answer yet and false
 * means a failed start.
 */
#include "tests/support/BareEngine.h"
#include "tests/support/EngineWait.h"

namespace testmedia {

std::unique_ptr<mediaplayer::Engine> StartBareEngine(
    std::initializer_list<std::pair<const char*, const char*>> options)
{
    auto engine = mediaplayer::Engine::Create();
    for (const auto& [name, value] : options)
        if (!engine->SetOption(name, value))
            return nullptr;
    // Set after the caller's options, so the null outputs replace any given there.
    if (!engine->SetOption(property::kVo, "null") || !engine->SetOption(property::kAo, "null"))
        return nullptr;
    std::optional<bool> started;
    engine->StartInitialize([&](bool ok) { started = ok; });
    if (!WaitUntil([&] { return started.has_value(); }) || !*started) {
        engine.reset(); // before `started`, which a start still under way would report to
        return nullptr;
    }
    return engine;
}

} // namespace testmedia
