#pragma once
// A file's decoders, buffers and frames are freed among longer-lived blocks, where the C library's
// allocator keeps their pages: the process grew with every file opened. Given back as each file
// ended, they cost the next open its first frame instead: every thread of the engine's faulted its
// memory in anew, some 10 ms of a 720p film's open (bench/results.md). So they go back once the
// player has rested kRest with no file. One file after another never rests: there they go back at
// a file's end once the process has grown by kGrowthBytes since they last went back.
#include <QTimer>
#include <chrono>

namespace mediaplayer {

class FreedPages {
public:
    static constexpr std::chrono::milliseconds kRest{10000};
    static constexpr long kGrowthBytes = 32L << 20;

    explicit FreedPages(std::chrono::milliseconds rest = kRest);
    void FileStarted(); // a rest ends before its time
    void FileEnded();   // a rest begins

private:
    void GiveBack() noexcept;

    QTimer rest_;
    long residentAfter_; // as they last went back, or as this was made
};

// The process's resident memory; 0 where the system does not tell.
long ResidentBytes();

} // namespace mediaplayer
