#pragma once
// How long a test waits for what it expects before it calls the program hung. A test waits for the
// event it needs, so this never decides a pass: it is long enough that only a real hang outlasts
// it, on a machine as busy as a shared CI runner and under a sanitizer.
#include <chrono>

namespace testmedia {

inline constexpr std::chrono::milliseconds kPatience{60000};
inline constexpr int kPatienceMs = int(kPatience.count()); // for QtTest's waits, which take ints

// How many times slower than a plain build this one runs (the sanitizers' builds: everything goes
// through their checks, even the engine's scripts, whose memory comes from their allocator); the
// tests' CTest deadlines are scaled alike (tests/CMakeLists.txt).
#ifdef KAVREL_TEST_TIME_SCALE
inline constexpr int kBuildSlowness = KAVREL_TEST_TIME_SCALE;
#else
inline constexpr int kBuildSlowness = 1; // a benchmark's build
#endif

// For a wait whose work is long in itself, not only held up by a busy machine.
inline constexpr std::chrono::milliseconds kPatienceForThisBuild = kPatience * kBuildSlowness;

// A window that has not answered for this long is frozen (a blocking call, a loop), not slowed by a
// busy machine. How short its stalls are for a user is a benchmark's figure (bench/stalls), which
// the tests print and never judge.
inline constexpr std::chrono::milliseconds kFrozen{20000};

} // namespace testmedia
