#include "video/RendererProbe.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mediaplayer {
namespace {

constexpr std::size_t kLongestName = 4096; // more than this is no renderer's name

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

// Reads the child's whole answer; false if none came, in full, within `patience`.
bool ReadAnswer(int fd, std::chrono::milliseconds patience, std::string& answer)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + patience;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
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
    const bool answered = ReadAnswer(probe.fd, patience, renderer);
    const int status = probe.Finish(answered);
    if (answered && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return renderer;
    if (!answered)
        qWarning("media player: the OpenGL renderer gave no name within %lld ms; drawing without OpenGL",
                 static_cast<long long>(patience.count()));
    else if (WIFSIGNALED(status))
        qWarning("media player: reading the OpenGL renderer's name ended with signal %d; drawing without OpenGL",
                 WTERMSIG(status));
    else
        qWarning("media player: reading the OpenGL renderer's name failed; drawing without OpenGL");
    return {};
}

} // namespace mediaplayer
