#include "tests/support/PrivateXServer.h"
#include "tests/support/ChildRun.h"
#include <QDeadlineTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testmedia {
namespace {

constexpr int kDisplayFd = 3; // where Xvfb writes the number of the display it took

// The display number Xvfb writes once it listens, read within `wait`; empty if none came.
QString ReadDisplayNumber(int fd, QDeadlineTimer wait)
{
    QByteArray number;
    while (!number.endsWith('\n') && !wait.hasExpired()) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, int(wait.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[16];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        number.append(buffer, n);
    }
    return number.endsWith('\n') ? QString::fromLatin1(number.trimmed()) : QString();
}

} // namespace

PrivateXServer::~PrivateXServer()
{
    EndHelper(xvfb_);
}

bool PrivateXServer::Start()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        failure_ = "no pipe for Xvfb's display number";
        return false;
    }
    const int writeEnd = ends[1];
    xvfb_.setStandardOutputFile(QProcess::nullDevice());
    xvfb_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Gone with us even when we are killed (a test past its deadline). dup2 leaves the copy open
    // across exec.
    xvfb_.setChildProcessModifier([writeEnd] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(writeEnd, kDisplayFd);
    });
    xvfb_.start("Xvfb", {"-displayfd", QString::number(kDisplayFd), "-screen", "0", "1280x1024x24",
                         "+extension", "GLX", "-nolisten", "tcp", "-noreset"});
    close(writeEnd);
    const bool started = xvfb_.waitForStarted(10000);
    // Generous: only a server that never answers misses it, however busy the machine.
    const QString number = started ? ReadDisplayNumber(ends[0], QDeadlineTimer(60000)) : QString();
    close(ends[0]);
    if (!started) {
        failure_ = "Xvfb did not start: " + xvfb_.errorString();
        return false;
    }
    if (number.isEmpty()) {
        failure_ = "Xvfb gave no display number";
        return false;
    }
    display_ = ":" + number;
    return true;
}

} // namespace testmedia
