#pragma once
// How long a test waits for what it expects before it calls the program hung. A test waits for the
// event it needs, so this never decides a pass: it is long enough that only a real hang outlasts
// it, on a machine as busy as a shared CI runner and under a sanitizer.
#include <chrono>

namespace testmedia {

inline constexpr std::chrono::milliseconds kPatience{60000};
inline constexpr int kPatienceMs = int(kPatience.count()); // for QtTest's waits, which take ints

} // namespace testmedia
