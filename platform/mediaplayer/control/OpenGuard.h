#pragma once
// Keeps one local file from taking the player out of service. Before the engine opens a file:
// - a playlist that leads back to itself, or nests deeper than a few levels, stops the playback;
// - an entry a playlist lists is opened only if it is a regular file (or a folder), and after a
//   run of entries that could not be opened the rest of the list is given up;
// - where the film's folder holds anything but regular files and folders (a FIFO named like its
//   subtitles, a device), the engine picks up nothing beside the film; otherwise the subtitles it
//   would pick up pass the subtitle gate;
// - a file that has not opened after a few seconds is given up.
// Each of these ends with the failed-file notice and its reason. A file the user chose directly is
// opened whatever it is, within the same few seconds.
#include "platform/mediaplayer/control/FailureNotice.h"
#include "platform/mediaplayer/control/PlaylistLineage.h"
#include "platform/mediaplayer/control/SubtitleGate.h"
#include "platform/mediaplayer/engine/Engine.h"
#include <QTimer>
#include <chrono>
#include <string>

namespace mediaplayer {

class OpenGuard {
public:
    // The engine has started; `notice` and `subtitles` outlive the guard. Follows the engine's file
    // events from now on.
    OpenGuard(Engine& engine, FailureNotice& notice, SubtitleGate& subtitles);
    // Asks the engine to wait for the guard before each open; false, logged, when it will not.
    bool Install();

    static constexpr int kDeepestNesting = 5;
    static constexpr int kFailuresInARow = 20;
    static constexpr std::chrono::seconds kLongestOpen{5};

private:
    void Started(int64_t entry);
    void Loaded();
    void Ended(const FileEnd& end);
    void BeforeOpen(); // the engine waits meanwhile
    void StopAll(const std::string& reason);
    void SkipEntry(const std::string& reason);

    Engine& engine_;
    FailureNotice& notice_;
    SubtitleGate& subtitles_;
    PlaylistLineage lineage_;
    int64_t entry_ = 0;       // the file being opened
    std::string entryPath_;   // its canonical path
    int failuresInARow_ = 0;  // entries that could not be opened since one last did
    QTimer opening_;          // runs while a file opens
    // The open took too long and a stop is on its way: the engine may already be opening the next
    // entry (its events come later than it runs), and that open is not judged, nor announced over
    // the reason given. Until the user opens something again.
    bool givenUp_ = false;
};

} // namespace mediaplayer
