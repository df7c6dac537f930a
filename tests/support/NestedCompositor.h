#pragma once
// A Wayland compositor of the tests' own (weston), for a child to open its windows on. Ended with
// this object, or with the process that started it.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace testmedia {

class NestedCompositor {
public:
    ~NestedCompositor();
    enum class Kind {
        Headless, // no screen, no input
        // A window on the runner's X display, with a keyboard: the compositor gives the keyboard
        // to the window it activates, as a desktop does.
        WithSeat,
    };
    // False, with the reason in Failure(), when weston is missing or does not offer its socket
    // within a few seconds.
    bool Start(Kind kind = Kind::Headless);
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
