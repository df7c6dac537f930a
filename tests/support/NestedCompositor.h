#pragma once
// A Wayland compositor of the tests' own (weston, headless: no screen, no input), for a child to
// open its windows on. Ended with this object.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace testmedia {

class NestedCompositor {
public:
    ~NestedCompositor();
    // False, with the reason in Failure(), when weston is missing or does not offer its socket
    // within a few seconds.
    bool Start();
    const QString& Failure() const { return failure_; }
    // The environment a Wayland client needs to reach it: its runtime folder and socket, Qt's
    // Wayland platform, and no X display to fall back on.
    QProcessEnvironment ClientEnvironment(QProcessEnvironment base) const;

private:
    QTemporaryDir runtime_;
    QProcess weston_;
    QString failure_;
};

} // namespace testmedia
