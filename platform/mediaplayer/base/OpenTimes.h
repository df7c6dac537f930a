#pragma once
// Timestamps of the steps of opening a file, for bench/first-frame. Only where KAVREL_OPEN_TIMES
// names a folder (read once, on first use): each mark is then appended to FOLDER/marks as
// "<CLOCK_MONOTONIC milliseconds> <name>", and each engine writes its own log, with its own
// timestamps, to FOLDER/engine.log. Otherwise a mark costs the test of a flag.
#include <string>

namespace mediaplayer {

// From the GUI thread.
void MarkOpenTime(const char* name);
// Where the engine writes its log; empty where the times are not asked for.
const std::string& EngineLogFile();

} // namespace mediaplayer
