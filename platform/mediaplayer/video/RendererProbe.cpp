#include "platform/mediaplayer/video/RendererProbe.h"
#include "platform/mediaplayer/base/LogCategories.h"
#include "platform/mediaplayer/video/TaskTimes.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mediaplayer {
namespace {

constexpr std::size_t kLongestName = 4096; // more than this is no renderer's name
constexpr std::chrono::milliseconds kRelook{100};

// What this display's OpenGL reports, read in this process; empty when no context can be made current.
std::string RendererHere()
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    context.doneCurrent();
    return renderer;
}

bool SingleThreaded()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return false;
    int threads = 0;
    while (const dirent* entry = readdir(tasks))
        threads += entry->d_name[0] != '.';
    closedir(tasks);
    return threads == 1;
}

bool WriteAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// The forked child: its own toolkit and display connection, the name down the pipe, and out without
// running anything the parent registered for its own exit.
[[noreturn]] void RunProbe(int fd)
{
    std::signal(SIGPIPE, SIG_IGN); // a parent gone before reading is no reason to die by signal
    // The parent is putting its window up meanwhile, and the answer is wanted only after that.
    setpriority(PRIO_PROCESS, 0, 10);
    static int argc = 1;
    static char name[] = "kavrel";
    static char* argv[] = {name, nullptr};
    int status = 1;
    try {
        QGuiApplication application(argc, argv);
        status = WriteAll(fd, RendererHere()) ? 0 : 1;
        _exit(status); // before the toolkit's teardown, which only costs time here
    } catch (...) {
    }
    _exit(status);
}

// A forked child not yet read; one left at exit is killed and reaped.
struct ProbeChild {
    pid_t pid = -1;
    int fd = -1;

    ~ProbeChild()
    {
        if (pid > 0)
            Finish(false);
    }

    // Closes the pipe and reaps the child, killing it first unless it has answered in full.
    int Finish(bool answered)
    {
        close(fd);
        if (!answered)
            kill(pid, SIGKILL);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
        fd = -1;
        return status;
    }
};

ProbeChild probe;

// How waiting for the child's answer ended: the child closed the pipe; reading failed or the answer
// was too long; the child was given up (HangWatch).
enum class Outcome { Ended, Failed, Still, Spinning };

// Tells a hung child from one that a busy machine holds back, by what the kernel counts of it and
// never by the wall clock: the child runs at a low priority, and beside a build at the normal
// priority it may wait many seconds for a core. A driver that hangs either stops (the child's main
// thread sleeps and does not run) or spins (its CPU time grows without end); a child held back
// waits for a core, or for a display server that is held back too, and needs some tens to hundreds
// of ms of CPU in all.
class HangWatch {
public:
    HangWatch(pid_t child, std::chrono::milliseconds patience) : child_(child), patience_(patience) { Look(); }

    // Looked at now and then: Still once the child has done nothing for `patience` (its main thread
    // neither ready for a core nor run, and no thread has used CPU time), Spinning once it has used
    // `patience` of CPU time in all; nothing while it is neither.
    std::optional<Outcome> GivenUp()
    {
        const auto cpu = Look();
        if (cpu && *cpu >= patience_)
            return Outcome::Spinning;
        if (Clock::now() - lastActive_ >= patience_)
            return Outcome::Still;
        return std::nullopt;
    }

private:
    using Clock = std::chrono::steady_clock;

    // Notes whether the child has done anything since the last look; returns its CPU time.
    std::optional<std::chrono::nanoseconds> Look()
    {
        const auto times = Times(child_);
        const auto schedule = Schedule(child_);
        const auto running = schedule ? std::optional(schedule->running) : std::nullopt;
        const auto cpu = times ? std::optional(times->cpu) : std::nullopt;
        if ((times && times->mainThreadReady) || running != running_ || cpu != cpu_)
            lastActive_ = Clock::now();
        running_ = running;
        cpu_ = cpu;
        return cpu;
    }

    pid_t child_;
    std::chrono::milliseconds patience_;
    Clock::time_point lastActive_ = Clock::now();
    std::optional<std::chrono::nanoseconds> running_; // the main thread's time on a core, to the ns
    std::optional<std::chrono::nanoseconds> cpu_;     // all threads', to the clock tick
};

// Reads the child's whole answer (Ended once it closes the pipe), unless the watch gives it up first.
Outcome ReadAnswer(const ProbeChild& child, std::chrono::milliseconds patience, std::string& answer)
{
    HangWatch watch(child.pid, patience);
    for (;;) {
        if (const auto hung = watch.GivenUp())
            return *hung;
        pollfd readable{child.fd, POLLIN, 0};
        // Woken now and then to look at the child again.
        const int ready = poll(&readable, 1, int(kRelook.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return Outcome::Failed;
        if (ready == 0)
            continue;
        char buffer[512];
        const ssize_t n = read(child.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Outcome::Failed;
        if (n == 0)
            return Outcome::Ended;
        answer.append(buffer, std::size_t(n));
        if (answer.size() > kLongestName)
            return Outcome::Failed;
    }
}

} // namespace

void ForkRendererProbe()
{
    if (probe.pid > 0 || QCoreApplication::instance() || !SingleThreaded())
        return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        RunProbe(ends[1]);
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return;
    }
    probe.pid = pid;
    probe.fd = ends[0];
}

std::string ReadRenderer(std::chrono::milliseconds patience)
{
    if (probe.pid <= 0)
        return RendererHere();
    std::string renderer;
    const Outcome outcome = ReadAnswer(probe, patience, renderer);
    const int status = probe.Finish(outcome == Outcome::Ended);
    const auto ms = static_cast<long long>(patience.count());
    if (outcome == Outcome::Ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return renderer;
    if (outcome == Outcome::Still)
        qCWarning(videoLog, "the OpenGL renderer gave no name and did nothing for %lld ms; drawing without OpenGL", ms);
    else if (outcome == Outcome::Spinning)
        qCWarning(videoLog, "the OpenGL renderer gave no name in %lld ms of CPU time; drawing without OpenGL", ms);
    else if (outcome == Outcome::Ended && WIFSIGNALED(status))
        qCWarning(videoLog, "reading the OpenGL renderer's name ended with signal %d; drawing without OpenGL",
                 WTERMSIG(status));
    else
        qCWarning(videoLog, "reading the OpenGL renderer's name failed; drawing without OpenGL");
    return {};
}

} // namespace mediaplayer
