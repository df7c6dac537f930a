// Takes the place of the OpenGL driver, for a display whose driver crashes (CRASH) or never returns
// (HANG) as it loads.
#include <csignal>
#include <unistd.h>

namespace {
[[gnu::constructor]] void OnLoad()
{
#if defined(CRASH)
    std::raise(SIGSEGV);
#elif defined(HANG)
    for (;;)
        pause();
#else
#error "define CRASH or HANG"
#endif
}
} // namespace
