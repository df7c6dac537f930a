#pragma once
// The part every benchmark run inside the real program shares. Made from a
// Q_COREAPP_STARTUP_FUNCTION, once the program has its application object and before its window
// exists, a driver ticks from the program's own event loop, as a user's session would, and hands
// each tick to Step() once the main window is shown.
#include "platform/mediaplayer/control/PlayerProbe.h"
#include "platform/vcl/Forms.h"
#include "tests/support/MainWindowSteps.h"
#include "ui/Unit1.h"
#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

class ProgramDriver : public QObject {
public:
    // `name` heads the messages of a failure, which ends the process at once with `failStatus`.
    ProgramDriver(const char* name, std::chrono::milliseconds tick, int failStatus = 1)
        : QObject(QCoreApplication::instance()), name_(name), failStatus_(failStatus)
    {
        connect(&tick_, &QTimer::timeout, this, [this] {
            if (Form1 && Form1->Window()->isVisible())
                Step();
        });
        tick_.start(tick);
    }

protected:
    virtual void Step() = 0;

    void StopTicking() { tick_.stop(); }

    [[noreturn]] void Fail(const char* why) const
    {
        std::fprintf(stderr, "%s: %s\n", name_, why);
        std::fflush(stderr);
        std::_Exit(failStatus_);
    }

    // Fails with `why` unless the process has ended by `deadline` from now.
    void FailAfter(std::chrono::milliseconds deadline, const char* why)
    {
        QTimer::singleShot(deadline, this, [this, why] { Fail(why); });
    }

    // Brings the player area to `area`, one step a tick (the window restored, then resized by what
    // is missing): true once it has that size. Fails if it cannot be sized.
    bool SizePlayerArea(QSize area)
    {
        QMainWindow* window = Form1->Window();
        if (sizingTicks_++ == 0)
            window->showNormal();
        const QSize now = testmedia::FormPlayer()->Widget()->size();
        if (now == area)
            return true;
        if (sizingTicks_ > 200)
            Fail("the player area cannot be sized");
        window->resize(window->size() + area - now);
        return false;
    }

    // The player's probe, asked for on first use (the main window is shown by then).
    IPlayerProbe& Probe()
    {
        if (!probe_ && FAILED(testmedia::FormPlayer()->QueryControl(probe_)))
            Fail("the player has no probe");
        return *probe_.get();
    }

private:
    const char* name_;
    int failStatus_;
    QTimer tick_;
    int sizingTicks_ = 0;
    ComPtr<IPlayerProbe> probe_;
};
