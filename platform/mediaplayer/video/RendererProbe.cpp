#include "video/RendererProbe.h"
#include "engine/LogCategories.h"
#include "video/TaskTimes.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>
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
// However busy the machine, the video is not held back longer than this for the renderer's name.
constexpr std::chrono::milliseconds kLongestWait{30000};
constexpr std::chrono::milliseconds kRecount{100};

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

// How long the child has gone without doing anything, in its own time: wall time less the time it
// waited for a core, counted since its CPU time last grew. A driver that hangs stops working; one
// that a busy machine holds back (the child runs at a low priority, and waits on an X server that
// is held back too) still works now and then.
class Stillness {
public:
    explicit Stillness(pid_t child)
        : child_(child), last_(Clock::now()), queued_(RunQueueDelay(child)), ticks_(CpuTicks(child))
    {
    }

    std::chrono::milliseconds Update()
    {
        const auto now = Clock::now();
        const auto queued = RunQueueDelay(child_);
        const auto ticks = CpuTicks(child_);
        const auto heldBack = queued && queued_ ? *queued - *queued_ : std::chrono::nanoseconds::zero();
        if (ticks && ticks_ && *ticks > *ticks_)
            still_ = {};
        else
            still_ += std::max(std::chrono::duration_cast<std::chrono::milliseconds>(now - last_ - heldBack),
                               std::chrono::milliseconds::zero());
        last_ = now;
        queued_ = queued;
        ticks_ = ticks;
        return still_;
    }

private:
    using Clock = std::chrono::steady_clock;
    pid_t child_;
    Clock::time_point last_;
    std::optional<std::chrono::nanoseconds> queued_;
    std::optional<long long> ticks_;
    std::chrono::milliseconds still_{0};
};

// Reads the child's whole answer; false if none came, in full, before the child had been still for
// `patience` (Stillness), or within kLongestWait in all.
bool ReadAnswer(const ProbeChild& child, std::chrono::milliseconds patience, std::string& answer)
{
    const auto start = std::chrono::steady_clock::now();
    Stillness stillness(child.pid);
    for (;;) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        const auto left = std::min(patience - stillness.Update(), kLongestWait - waited);
        if (left.count() <= 0)
            return false;
        pollfd readable{child.fd, POLLIN, 0};
        // Woken now and then to count again.
        const int ready = poll(&readable, 1, int(std::min(left, kRecount).count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        if (ready == 0)
            continue;
        char buffer[512];
        const ssize_t n = read(child.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        answer.append(buffer, std::size_t(n));
        if (answer.size() > kLongestName)
            return false;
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
    const bool answered = ReadAnswer(probe, patience, renderer);
    const int status = probe.Finish(answered);
    if (answered && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return renderer;
    if (!answered)
        qCWarning(videoLog, "the OpenGL renderer gave no name, still for %lld ms; drawing without OpenGL",
                 static_cast<long long>(patience.count()));
    else if (WIFSIGNALED(status))
        qCWarning(videoLog, "reading the OpenGL renderer's name ended with signal %d; drawing without OpenGL",
                 WTERMSIG(status));
    else
        qCWarning(videoLog, "reading the OpenGL renderer's name failed; drawing without OpenGL");
    return {};
}

} // namespace mediaplayer
