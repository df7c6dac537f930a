#pragma once
// Runs a program to its end, for the tests that judge a whole run from outside: how it ended and
// what it wrote. A run past its deadline is killed, so a hung child fails its test instead of
// holding the suite.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>

namespace testmedia {

using namespace std::chrono_literals;

struct ChildOptions {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Separate: both kept apart; Forwarded error: standard error goes to the test's own; Merged:
    // both in `out`.
    QProcess::ProcessChannelMode channels = QProcess::SeparateChannels;
    std::chrono::milliseconds deadline = 60s;
};

struct ChildRun {
    bool finished = false; // ended on its own within the deadline
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray out, err;

    // Ended on its own, normally, with status 0.
    bool Succeeded() const { return finished && exitStatus == QProcess::NormalExit && exitCode == 0; }
    // Standard output's lines as UTF-8, empty ones left out.
    QStringList Lines() const { return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts); }
};

ChildRun RunChild(const QString& program, const QStringList& arguments, const ChildOptions& options = {});

// Ends a helper the tests started (a server, a compositor): asked to end, then killed if it has not
// within a few seconds.
void EndHelper(QProcess& helper);

} // namespace testmedia
