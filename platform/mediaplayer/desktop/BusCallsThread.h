#pragma once
// The thread the media controls answer the session bus on, so that however many calls come (a
// client asking for every property thousands of times a second) the window keeps answering. The
// memory a flood of calls took goes back to the system once the calls have stopped for a while:
// the C library's allocator would keep its pages for good.
#include <QThread>

namespace mediaplayer {

class BusCallsThread final : public QThread {
protected:
    void run() override;
};

} // namespace mediaplayer
