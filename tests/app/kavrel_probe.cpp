// Runs the real start-up in a child process and reports what a user would see, one line per event:
//   window maximized=M minimized=M visible=V
//   box title=T icon=I windows=N text=X     (an error box, answered with OK)
//   status N                                (what start-up returned)
// Usage: kavrel_probe MODE [SHOWCOMMAND] [ARG]
//   close          close the window once it is shown
//   unregistered   the player control's class is not registered
//   badstate RCC   the window description comes from RCC (a broken saved state)
//   exit FILE      play FILE, then choose Exit
//   closeplaying FILE  play FILE, then close the window
//   session MODE FILE  open FILE through the Open command and its dialog, play it, close it, then end
//                      as MODE says: "exit" chooses Exit, "close" closes the window
//   drawing FILE   play FILE, report "drawing path=P driver=D children=C" (the drawing path taken, the
//                  OpenGL drivers loaded into this process or "none", whether any child process is
//                  left, reaped or not), then close the window
#include "app/WinMain.h"
#include "platform/com/ClassRegistry.h"
#include "platform/mediaplayer/DrawingPath.h"
#include "player/WindowsMediaPlayer.h"
#include "platform/com/WideText.h"
#include "tests/support/EngineWait.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MessageBoxAnswer.h"
#include "ui/Unit1.h"
#include <QApplication>
#include <QFile>
#include <QResource>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <sys/wait.h>

namespace {
void Report(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

int VisibleWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible() && !qobject_cast<QMessageBox*>(w);
    return n;
}

void ReportBox(const testmedia::ShownBox& box)
{
    Report(QString("box title=%1 icon=%2 windows=%3 text=%4")
               .arg(box.title)
               .arg(box.icon == QMessageBox::Critical ? "critical" : "other")
               .arg(VisibleWindows())
               .arg(box.text));
}

// Once the main window is up: report its state, then act.
void WhenShown(QTimer& timer, std::function<void()> act)
{
    QObject::connect(&timer, &QTimer::timeout, [act, done = false]() mutable {
        if (done || !Form1 || !Form1->Window()->isVisible())
            return;
        done = true;
        const auto state = Form1->Window()->windowState();
        Report(QString("window maximized=%1 minimized=%2 visible=1")
                   .arg(bool(state & Qt::WindowMaximized))
                   .arg(bool(state & Qt::WindowMinimized)));
        act();
    });
}

// Opens `file` through the Open command and its dialog, plays it, closes it, then ends by Exit or by
// closing the window.
void Session(const QString& how, const QString& file)
{
    testmedia::OpenThroughMenu(file);
    ComPtr<IPlayerProbe> probe;
    Form1->wmp1->QueryControl(probe);
    const std::string path = QFile::encodeName(file).toStdString();
    Report(testmedia::WaitUntilPlaying(*probe.get(), path) ? "playing" : "not playing");
    Form1->N7->Action()->trigger();
    Report(testmedia::WaitUntilIdle(*probe.get()) ? "closed" : "not closed");
    if (how == "exit")
        Form1->N4->Action()->trigger();
    else
        Form1->Window()->close();
}

// Mesa's drivers, the tens of megabytes that stay once OpenGL has been used.
QString DriversLoaded()
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        return "unreadable";
    QStringList drivers;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QByteArray file = line.mid(line.lastIndexOf('/') + 1);
        if (file.endsWith("_dri.so") && !drivers.contains(file))
            drivers << file;
    }
    return drivers.isEmpty() ? "none" : drivers.join(',');
}

QString ChildrenLeft()
{
    int status = 0;
    return waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD ? "none" : "some";
}
}

int main(int argc, char** argv)
{
    mediaplayer::PrepareDrawingPath(); // as the program's own start-up does, before the toolkit
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? argv[1] : "close";
    const int show = argc > 2 && mode != "session" ? std::atoi(argv[2]) : SW_SHOWNORMAL;
    const QString arg = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    testmedia::MessageBoxAnswerer boxes(ReportBox); // each error box is reported, then answered with OK
    QTimer poll;
    poll.start(20);

    if (mode == "unregistered")
        CoRevokeClass(CLSID_WindowsMediaPlayer);
    if (mode == "badstate") {
        Q_CLEANUP_RESOURCE(window_description);
        if (!QResource::registerResource(arg))
            return 99;
    }
    WhenShown(poll, [mode, how = QString(argc > 2 ? argv[2] : ""), arg] {
        if (mode == "session")
            return Session(how, arg);
        if (mode == "exit" || mode == "closeplaying" || mode == "drawing") {
            const std::string file = QFile::encodeName(arg).toStdString();
            Form1->wmp1->URL = WideFromBytes(file);
            ComPtr<IPlayerProbe> probe;
            Form1->wmp1->QueryControl(probe);
            Report(testmedia::WaitUntilPlaying(*probe.get(), file) ? "playing" : "not playing");
            if (mode == "drawing")
                Report(QString("drawing path=%1 driver=%2 children=%3")
                           .arg(QString::fromStdString(probe->RendererName()), DriversLoaded(), ChildrenLeft()));
        }
        if (mode == "exit")
            Form1->N4->Action()->trigger();
        else
            Form1->Window()->close();
    });

    const int status = RunProgram(show);
    Report(QString("status %1").arg(status));
    return status;
}
