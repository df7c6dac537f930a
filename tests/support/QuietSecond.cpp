/*
 * Adds up the CPU time of this whole process over one second after another, until one stays under
 * the limit or the deadline passes.
 */
#include "tests/support/QuietSecond.h"
#include "tests/support/EngineWait.h"
#include <QEventLoop>
#include <QTimer>
#include <sys/times.h>
#include <unistd.h>

namespace testmedia {
namespace {

double CpuSeconds()
{
    tms t{};
    times(&t);
    // Clock ticks to seconds: at 100 ticks a second, 7 ticks give 0.07, a quiet second.
    return double(t.tms_utime + t.tms_stime) / double(sysconf(_SC_CLK_TCK));
}

} // namespace

bool WaitForQuietSecond(double& used, std::chrono::milliseconds deadline)
{
    return WaitUntil([&] {
        const double before = CpuSeconds();
        QEventLoop second; // the program goes on meanwhile
        QTimer::singleShot(1000, &second, &QEventLoop::quit);
        second.exec();
        used = CpuSeconds() - before;
        return used < 0.1;
    }, deadline);
}

} // namespace testmedia
