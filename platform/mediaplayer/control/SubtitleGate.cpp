#include "platform/mediaplayer/control/SubtitleGate.h"
#include "platform/mediaplayer/control/SubtitleDrops.h"
#include "platform/mediaplayer/control/SubtitleWeight.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include <QFile>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace mediaplayer {
bool SubtitleGate::Admit(const std::string& path)
{
    const auto why = WhySubtitleFileIsTooHeavy(path);
    if (!why)
        return true;
    const std::string name = std::filesystem::path(path).filename().native();
    // The name as the display shows text: UTF-8, whatever bytes the file system holds.
    refusal_ = "Субтитры не показаны: " + QFile::decodeName(QByteArray::fromStdString(name)).toStdString() + "\n" + *why;
    const std::string shown = std::to_string(kNoticeMilliseconds);
    engine_.Post({command::kShowText, refusal_.c_str(), shown.c_str()});
    return false;
}

void SubtitleGate::JudgeBeside(const std::string& film)
{
    const std::filesystem::path filmPath(film);
    const std::string stem = filmPath.stem().native() + ".";
    std::vector<std::string> beside;
    std::error_code error;
    const std::filesystem::path folder = filmPath.has_parent_path() ? filmPath.parent_path() : ".";
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().native();
        if (name != filmPath.filename().native() && StartsWithNoCase(name, stem) && IsSubtitleFile(name))
            beside.push_back(it->path().native());
    }
    std::sort(beside.begin(), beside.end());
    std::vector<std::string> admitted;
    for (const std::string& file : beside)
        if (Admit(file))
            admitted.push_back(file);
    if (admitted.size() == beside.size())
        return; // the engine picks them up as it always does
    engine_.SetProperty(property::FileLocal(property::kSubAuto).c_str(), "no");
    engine_.SetList(property::FileLocal(property::kSubFiles).c_str(), admitted);
}

} // namespace mediaplayer
