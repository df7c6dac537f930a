#include "platform/mediaplayer/base/OpenTimes.h"
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace mediaplayer {
namespace {

struct Times {
    std::FILE* marks = nullptr;
    std::string engineLog;
};

const Times& Asked()
{
    static const Times times = [] {
        Times t;
        const char* folder = std::getenv("KAVREL_OPEN_TIMES");
        if (!folder || !*folder)
            return t;
        const std::string marks = std::string(folder) + "/marks";
        t.marks = std::fopen(marks.c_str(), "a");
        if (!t.marks)
            std::perror(marks.c_str());
        t.engineLog = std::string(folder) + "/engine.log";
        return t;
    }();
    return times;
}

} // namespace

void MarkOpenTime(const char* name)
{
    std::FILE* marks = Asked().marks;
    if (!marks)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(marks, "%.3f %s\n", double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6, name);
    std::fflush(marks); // the bench reads them while the program runs
}

const std::string& EngineLogFile()
{
    return Asked().engineLog;
}

} // namespace mediaplayer
