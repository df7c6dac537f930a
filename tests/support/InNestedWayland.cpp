// Runs a program as a client of a nested Wayland compositor with a keyboard (weston in a window on
// the runner's X display), and ends as the program does.
// Usage: kavrel_in_nested_wayland PROGRAM [ARGUMENT...]
#include "tests/support/NestedCompositor.h"
#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    testmedia::NestedCompositor weston;
    if (!weston.Start(testmedia::NestedCompositor::Kind::WithSeat)) {
        std::fprintf(stderr, "no nested compositor: %s\n", qPrintable(weston.Failure()));
        return 1;
    }
    QProcess program;
    program.setProcessEnvironment(weston.ClientEnvironment(QProcessEnvironment::systemEnvironment()));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(arguments.takeFirst(), arguments);
    if (!program.waitForStarted(-1) || !program.waitForFinished(-1)) {
        std::fprintf(stderr, "%s\n", qPrintable(program.errorString()));
        return 1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : 1;
}
