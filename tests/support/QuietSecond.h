#pragma once
// Idle, as a test can tell it on a busy machine: a second in which this process used less than a
// tenth of a core. Work that was left to do may run late on a busy machine, so the second is waited
// for; a loop that keeps a core busy never lets one pass.
#include "tests/support/Patience.h"

namespace testmedia {

// True once such a second has passed, within `deadline`; `used` is the CPU seconds of the last
// second measured.
bool WaitForQuietSecond(double& used, std::chrono::milliseconds deadline = kPatience);

} // namespace testmedia
