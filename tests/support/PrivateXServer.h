#pragma once
// An X server of the tests' own (Xvfb, no window manager), so that the windows, keyboard focus and
// pointer of one test cannot reach another's. Ended with this object, or with the process that
// started it.
#include <QProcess>
#include <QString>

namespace testmedia {

class PrivateXServer {
public:
    ~PrivateXServer();
    // The server picks a free display itself (-displayfd), so servers started side by side never
    // race for one. False, with the reason in Failure(), when Xvfb is missing or does not answer.
    bool Start();
    const QString& Display() const { return display_; } // ":N"
    const QString& Failure() const { return failure_; }

private:
    QProcess xvfb_;
    QString display_;
    QString failure_;
};

} // namespace testmedia
