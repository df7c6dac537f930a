#pragma once
// The Orca screen reader running for this test process, as it runs for a user: a private session
// bus with the accessibility bus on it (switched on), a sound server (a PulseAudio null sink) for
// speech-dispatcher's espeak-ng voice, speech-dispatcher, a window manager (Orca speaks only for the
// active window, and a bare X server activates none) and Orca with settings of its own. Every
// helper gets a temporary HOME and XDG folders, never the user's. What Orca says is read from its
// debug log, whose SPEECH OUTPUT lines are what a user hears.
//
// Make it before the application: Qt's accessibility bridge asks the session bus as the application
// starts, and Orca must be listening by then. Orca refuses to start while another Orca of the same
// user runs anywhere on the machine: tests that make one carry RESOURCE_LOCK orca.
#include "tests/support/AccessibilityBus.h"
#include "tests/support/FakeScreenSaver.h"
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace testmedia {

class OrcaSession {
public:
    // Starts the helpers and Orca on $DISPLAY, and returns once Orca listens for events.
    OrcaSession();
    // Ends Orca first, then what it used.
    ~OrcaSession();
    OrcaSession(const OrcaSession&) = delete;
    OrcaSession& operator=(const OrcaSession&) = delete;

    // Empty while Orca runs; otherwise what went wrong, with the end of its output.
    QString Failure() const;

    // Forgets what was spoken so far.
    void Mark();
    // Each text Orca has spoken since Mark(), in order.
    QStringList Spoken() const;
    // Runs the event loop until a text spoken since Mark() contains `words`, Orca ends or the
    // patience of tests/support/Patience.h runs out; whether the words were heard.
    bool WaitToSpeak(const QString& words);

private:
    // A program this session runs, and how it shows it serves.
    struct Helper {
        QProcess& process;
        QString program;
        QStringList arguments;
        std::function<bool()> ready;
    };
    QString Start();
    QString Run(const Helper& helper); // started and serving, or what went wrong
    QString WriteSettings() const;
    void ReadLog() const;
    QString Path(const QString& name) const { return root_.filePath(name); }

    QTemporaryDir root_;          // the helpers' HOME, XDG folders, Orca's settings and log
    PrivateSessionBus sessionBus_;
    AccessibilityBus accessibility_; // on the bus above: declared after it
    QProcess pulseAudio_, speechDispatcher_, windowManager_, orca_;
    QString failure_;

    // The log as read so far: its last, unfinished line, and the speech since Mark(), each entry as
    // written (a text of several lines continues on indented lines).
    mutable QFile log_;
    mutable QByteArray unfinished_;
    mutable QStringList speech_;
    mutable bool speechContinues_ = false;
    mutable bool listening_ = false;
};

} // namespace testmedia
