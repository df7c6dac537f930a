// Runs a test on an X server of its own, so that tests run side by side cannot take each other's
// keyboard or windows; with --wayland, as a client of a nested Wayland compositor with a keyboard
// (weston in a window on that server). Ends as the program does.
// Usage: kavrel_on_own_display [--wayland] PROGRAM [ARGUMENT...]
#include "tests/support/NestedCompositor.h"
#include "tests/support/PrivateXServer.h"
#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool wayland = !arguments.isEmpty() && arguments.front() == "--wayland";
    if (wayland)
        arguments.removeFirst();
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: %s [--wayland] PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    testmedia::PrivateXServer x;
    if (!x.Start()) {
        std::fprintf(stderr, "no X server of its own: %s\n", qPrintable(x.Failure()));
        return 1;
    }
    qputenv("DISPLAY", x.Display().toLocal8Bit()); // for the compositor and the program
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::optional<testmedia::NestedCompositor> weston;
    if (wayland) {
        weston.emplace();
        if (!weston->Start(testmedia::NestedCompositor::Kind::WithSeat)) {
            std::fprintf(stderr, "no nested compositor: %s\n", qPrintable(weston->Failure()));
            return 1;
        }
        environment = weston->ClientEnvironment(environment);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(arguments.takeFirst(), arguments);
    if (!program.waitForStarted(-1) || !program.waitForFinished(-1)) {
        std::fprintf(stderr, "%s\n", qPrintable(program.errorString()));
        return 1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : 1;
}
