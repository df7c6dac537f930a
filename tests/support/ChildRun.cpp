/*
 * Both functions block on a QProcess and follow a kill with another wait, so the process has been
 * collected before its results are read or its object is destroyed.
 */
#include "tests/support/ChildRun.h"

namespace testmedia {

ChildRun RunChild(const QString& program, const QStringList& arguments, const ChildOptions& options)
{
    QProcess process;
    process.setProcessEnvironment(options.environment);
    process.setProcessChannelMode(options.channels);
    process.start(program, arguments);
    ChildRun run;
    run.finished = process.waitForFinished(int(options.deadline.count()));
    if (!run.finished) {
        // `finished` stays false even though the second wait succeeds, so a killed run never
        // counts as succeeded, yet what it wrote before is still returned.
        process.kill();
        process.waitForFinished();
    }
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

void EndHelper(QProcess& helper)
{
    if (helper.state() == QProcess::NotRunning)
        return;
    helper.terminate();
    if (!helper.waitForFinished(5000))
        helper.kill();
    helper.waitForFinished(5000);
}

} // namespace testmedia
