#include "platform/mediaplayer/control/CutShort.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "platform/mediaplayer/engine/EngineValues.h"

namespace mediaplayer {
namespace {

std::optional<long long> FileSize(const Engine& engine) { return NumberFrom<long long>(engine.Property(property::kFileSize)); }

} // namespace

CutShort::CutShort(Engine& engine) : engine_(engine) { engine.ObserveFiles({.loaded = [this] { Loaded(); }}); }

void CutShort::Loaded() { openedSize_ = FileSize(engine_); }

std::optional<std::string> CutShort::Failure() const
{
    const auto now = FileSize(engine_);
    if (!openedSize_ || !now || *now >= *openedSize_)
        return std::nullopt;
    return "файл укоротился во время воспроизведения: осталось " + std::to_string(*now) + " из "
        + std::to_string(*openedSize_) + " байт";
}

} // namespace mediaplayer
