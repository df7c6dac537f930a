#include "platform/mediaplayer/control/SubtitleDrops.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/control/LocalFileArgument.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include <algorithm>
#include <array>
#include <cctype>

namespace mediaplayer {

bool IsSubtitleFile(std::string_view path)
{
    static constexpr std::array<std::string_view, 16> kEndings = {
        "utf", "utf8", "utf-8", "idx", "sub", "srt", "rt", "ssa", "ass", "mks", "vtt", "sup", "scc", "smi", "lrc", "pgs"};
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return false;
    const std::string_view ending = path.substr(dot + 1);
    return std::any_of(kEndings.begin(), kEndings.end(), [&](std::string_view known) {
        return std::equal(ending.begin(), ending.end(), known.begin(), known.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

DropUse SubtitleDrops::UseOf(std::span<const std::string> files, DropStep step)
{
    if (files.empty() || !std::all_of(files.begin(), files.end(), [](const std::string& f) { return IsSubtitleFile(f); }))
        return DropUse::OpenAsMedia;
    // Asked as the drag comes and as it is let go, not at each move: the engine's report that a
    // file was closed can trail until it next has something to do.
    if (step != DropStep::Move)
        loaded_ = engine_.Property(property::kPath).has_value();
    if (!loaded_)
        return DropUse::Refuse;
    if (step == DropStep::LetGo)
        RunGuarded("adding dropped subtitles", [&] {
            for (const std::string& file : files) // the engine logs one it cannot read
                if (gate_.Admit(file))
                    engine_.Post({command::kSubAdd, LocalFileArgument(file).c_str(), command::kSelect});
        });
    return DropUse::AddAsSubtitles;
}

} // namespace mediaplayer
