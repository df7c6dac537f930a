#include "tests/support/NestedCompositor.h"
#include "tests/support/ChildRun.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

namespace testmedia {
namespace {

constexpr char kSocket[] = "kavrel-test-wayland";

} // namespace

NestedCompositor::~NestedCompositor()
{
    EndHelper(weston_);
}

bool NestedCompositor::Start(Kind kind)
{
    if (!runtime_.isValid()) {
        failure_ = "no temporary folder for the compositor's runtime";
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime_.path());
    environment.remove("WAYLAND_DISPLAY");
    weston_.setProcessEnvironment(environment);
    // Its log goes to a file: a pipe nobody reads would fill and stall it.
    weston_.setStandardOutputFile(QProcess::nullDevice());
    weston_.setStandardErrorFile(QProcess::nullDevice());
    const QString log = runtime_.filePath("weston.log");
    // Gone with us even when we are killed (a test past its deadline).
    weston_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QStringList arguments{QString("--socket=") + kSocket, "--idle-time=0", "--log=" + log};
    if (kind == Kind::Headless)
        arguments << "--backend=headless-backend.so";
    else
        arguments << "--backend=x11-backend.so" << "--use-pixman" << "--width=1280" << "--height=1024";
    weston_.start("weston", arguments);
    if (!weston_.waitForStarted(5000)) {
        failure_ = "weston did not start: " + weston_.errorString();
        return false;
    }
    const QString socket = runtime_.filePath(kSocket);
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(50)) {
        if (QFileInfo(socket).exists())
            return true;
        if (weston_.state() == QProcess::NotRunning)
            break;
    }
    QFile written(log);
    written.open(QIODevice::ReadOnly);
    failure_ = "weston offered no socket: " + QString::fromLocal8Bit(written.readAll().right(2000));
    return false;
}

QProcessEnvironment NestedCompositor::ClientEnvironment(QProcessEnvironment base) const
{
    base.insert("XDG_RUNTIME_DIR", runtime_.path());
    base.insert("WAYLAND_DISPLAY", kSocket);
    base.insert("QT_QPA_PLATFORM", "wayland");
    base.remove("DISPLAY");
    return base;
}

} // namespace testmedia
