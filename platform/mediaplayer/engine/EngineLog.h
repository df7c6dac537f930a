#pragma once
// The engine's own log, for tests that check what it tried (which decoder, which display). Not for
// the program: it writes nothing of the engine's to the terminal.
#include <functional>
#include <string>

namespace mediaplayer {

// Before any engine starts: each engine then asks for its messages at `level` and above (the
// engine's names: "v" is verbose) and hands `line` each one as "prefix: text", on the GUI thread.
void WatchEngineLog(std::string level, std::function<void(const std::string& line)> line);

} // namespace mediaplayer
