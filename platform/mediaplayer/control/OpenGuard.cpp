#include "platform/mediaplayer/control/OpenGuard.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/control/LocalFiles.h"
#include "platform/mediaplayer/engine/EngineNames.h"

namespace mediaplayer {

OpenGuard::OpenGuard(Engine& engine, FailureNotice& notice, SubtitleGate& subtitles)
    : engine_(engine), notice_(notice), subtitles_(subtitles)
{
    opening_.setSingleShot(true);
    opening_.setInterval(kLongestOpen);
    QObject::connect(&opening_, &QTimer::timeout, [this] {
        RunGuarded("giving up an open", [&] {
            // The engine is stuck in the open; a stop cuts it short.
            givenUp_ = true;
            engine_.Post({command::kStop});
            notice_.Show("файл не открылся за " + std::to_string(kLongestOpen.count()) + " секунд");
        });
    });
    engine_.ObserveFiles({
        .started = [this](int64_t entry) { Started(entry); },
        .loaded = [this] { Loaded(); },
        .ended = [this](const FileEnd& end) { Ended(end); },
    });
}

bool OpenGuard::Install()
{
    return engine_.AddHook(hook::kOnLoad, [this] { BeforeOpen(); });
}

void OpenGuard::Started(int64_t entry)
{
    entry_ = entry;
    entryPath_.clear();
    if (lineage_.Chosen(entry)) {
        lineage_.Forget();
        failuresInARow_ = 0;
        givenUp_ = false;
    }
}

void OpenGuard::Loaded()
{
    opening_.stop();
    failuresInARow_ = 0;
}

void OpenGuard::Ended(const FileEnd& end)
{
    opening_.stop();
    if (end.failure)
        ++failuresInARow_;
    if (end.listed > 0 && end.entry == entry_)
        lineage_.Expanded(end.entry, entryPath_, end.firstListed, end.listed);
}

void OpenGuard::BeforeOpen()
{
    // Playlists' file:// URLs are already plain paths here: the engine decodes them as it reads them.
    const auto path = engine_.Property(property::kPath);
    if (!path || givenUp_)
        return;
    entryPath_ = CanonicalPath(*path);
    const auto origin = lineage_.Of(entry_, entryPath_);
    if (origin.listedByItself)
        return StopAll("список воспроизведения ведёт сам на себя");
    if (origin.depth > kDeepestNesting)
        return StopAll("списки воспроизведения вложены глубже " + std::to_string(kDeepestNesting) + " уровней");
    if (failuresInARow_ >= kFailuresInARow)
        return StopAll(std::to_string(kFailuresInARow) + " записей подряд не удалось открыть");
    if (!origin.chosen && !RegularFileOrFolder(*path))
        return SkipEntry("записи списка воспроизведения нет, или это не обычный файл");
    if (!OnlyRegularFilesBeside(*path)) {
        // Opening a FIFO or a device would wait for ever: this file is played on its own.
        for (const char* option :
             {property::kSubAuto, property::kAudioFileAuto, property::kCoverArtAuto, property::kOrderedChapters})
            engine_.SetProperty(property::FileLocal(option).c_str(), "no");
    } else {
        subtitles_.JudgeBeside(*path);
    }
    opening_.start();
}

void OpenGuard::StopAll(const std::string& reason)
{
    // Run before the engine goes on, so it opens nothing more.
    engine_.RunInHook({command::kStop});
    notice_.Show(reason);
}

void OpenGuard::SkipEntry(const std::string& reason)
{
    ++failuresInARow_;
    engine_.RunInHook({command::kPlaylistNext, command::kForce});
    notice_.Show(reason);
}

} // namespace mediaplayer
