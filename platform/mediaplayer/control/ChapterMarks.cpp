/*
 * Thins long chapter lists by even sampling, from a hook that runs for each file.
 */
#include "control/ChapterMarks.h"

namespace mediaplayer {

std::vector<Chapter> ThinnedChapters(const std::vector<Chapter>& chapters, std::size_t most)
{
    if (chapters.size() <= most)
        return chapters;
    std::vector<Chapter> kept;
    kept.reserve(most);
    // With 1200 chapters and `most` 500, the indexes run 0, 2, 4, 7 up to 1197. None repeats,
    // because the list is longer than `most`.
    for (std::size_t i = 0; i < most; ++i)
        kept.push_back(chapters[i * chapters.size() / most]);
    return kept;
}

bool BoundChaptersPerFile(Engine& engine)
{
    return engine.AddHook("on_preloaded", [&engine] {
        const std::vector<Chapter> chapters = engine.Chapters();
        if (chapters.size() > kMostChapters)
            engine.SetChapters(ThinnedChapters(chapters, kMostChapters)); // a refusal is logged
    });
}

} // namespace mediaplayer
