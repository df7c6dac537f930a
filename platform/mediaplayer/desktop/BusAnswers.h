#pragma once
// Whether a bus daemon answers at all, asked the way every client starts: connect, authenticate,
// Hello. The toolkit's own connection waits on the GUI thread for that first answer with no end, so
// a daemon that no longer answers (stopped, or stuck) would keep the window from ever showing.
#include <chrono>
#include <string_view>

namespace mediaplayer {

enum class BusAnswer {
    Answers,
    Silent,   // no answer within the bound, or its daemon is stopped and cannot answer until resumed
    Unjudged, // not a local socket's address, or nothing listens there: libdbus finds that at once
};

// Blocks for at most `bound`; a daemon stopped (SIGSTOP, a debugger) is Silent at once. A daemon
// busy or held back by a busy machine that answers within `bound` Answers.
BusAnswer AskBus(std::string_view address, std::chrono::milliseconds bound);

} // namespace mediaplayer
