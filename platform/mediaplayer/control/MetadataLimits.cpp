#include "platform/mediaplayer/control/MetadataLimits.h"
#include "platform/mediaplayer/desktop/DesktopText.h"
#include "platform/mediaplayer/engine/EngineNames.h"

namespace mediaplayer {

std::vector<Chapter> ThinnedChapters(const std::vector<Chapter>& chapters, std::size_t most)
{
    if (chapters.size() <= most)
        return chapters;
    std::vector<Chapter> kept;
    kept.reserve(most);
    for (std::size_t i = 0; i < most; ++i)
        kept.push_back(chapters[i * chapters.size() / most]);
    return kept;
}

bool LimitMetadata(Engine& engine)
{
    // Refusals are logged; the controller then draws what the file says.
    return engine.AddHook(hook::kOnPreloaded, [&engine] {
        const std::vector<Chapter> chapters = engine.Chapters();
        std::vector<Chapter> bounded = ThinnedChapters(chapters, kMostChapters);
        bool changed = bounded.size() != chapters.size();
        for (Chapter& chapter : bounded) {
            // The controller shows a chapter's title where the pointer rests on its mark.
            if (!chapter.title)
                continue;
            std::string mended = DesktopText(*chapter.title).toStdString();
            changed = changed || mended != *chapter.title;
            chapter.title = std::move(mended);
        }
        if (changed)
            engine.SetChapters(bounded);
        // Set even where it is the same: the controller shows only a title set here.
        if (const auto title = engine.Property(property::kMediaTitle))
            engine.SetProperty(property::FileLocal(property::kForceMediaTitle).c_str(), DesktopText(*title).toStdString());
    });
}

} // namespace mediaplayer
