// Times the way out: the real program plays a file (or, with "idle", nothing), then Exit is chosen
// from its menu or its window is closed; the clock runs from that moment until the process is gone
// (reaped by the parent). Prints "ms=N status=S".
// Usage: kavrel_exit_bench exit|close|idle FILE
#include "bench/ProgramDriver.h"
#include "app/WinMain.h"
#include "platform/com/WideText.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace property = mediaplayer::property;

namespace {

std::string mode;
const char* file = nullptr;
int clockPipe = -1;

long long NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// In the program: once the file has played for half a second, hand the parent the time and act.
// Fails with 90, apart from the statuses the program itself ends with.
class Driver : public ProgramDriver {
public:
    Driver() : ProgramDriver("exit bench", std::chrono::milliseconds(20), 90)
    {
        FailAfter(std::chrono::seconds(60), "the file did not play within 60 s");
    }

private:
    bool loaded_ = false;

    void Step() override
    {
        if (mode == "idle") {
            if (Probe().EngineReady())
                Act();
            return;
        }
        if (!loaded_) {
            testmedia::FormPlayer()->URL = WideFromBytes(file);
            loaded_ = true;
        }
        const auto time = Probe().Property(property::kPlaybackTime);
        if (time && std::atof(time->c_str()) > 0.5)
            Act();
    }

    void Act()
    {
        StopTicking();
        const long long now = NowNs();
        if (write(clockPipe, &now, sizeof now) != sizeof now)
            Fail("cannot write the clock");
        if (mode == "close")
            Form1->Window()->close();
        else
            testmedia::ChooseExit();
    }
};

void StartDriver()
{
    if (clockPipe >= 0)
        new Driver; // goes with the application object
}
Q_COREAPP_STARTUP_FUNCTION(StartDriver)

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::string(argv[1]) != "exit" && std::string(argv[1]) != "close" && std::string(argv[1]) != "idle")) {
        std::fprintf(stderr, "usage: %s exit|close|idle FILE\n", argv[0]);
        return 2;
    }
    mode = argv[1];
    file = argv[2];
    int fds[2];
    if (pipe(fds) != 0)
        return 2;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        clockPipe = fds[1];
        return RunProgram(SW_SHOWNORMAL);
    }
    close(fds[1]);
    long long acted = 0;
    const bool got = read(fds[0], &acted, sizeof acted) == sizeof acted;
    int status = 0;
    waitpid(child, &status, 0);
    const long long gone = NowNs();
    if (!got) {
        std::fprintf(stderr, "exit bench: the program ended before acting\n");
        return 1;
    }
    if (WIFEXITED(status))
        std::printf("ms=%.1f status=%d\n", double(gone - acted) / 1e6, WEXITSTATUS(status));
    else
        std::printf("ms=%.1f signal=%d\n", double(gone - acted) / 1e6, WTERMSIG(status));
    return 0;
}
