// Start-up end to end, each case in a child process: how it shows the window, how it ends, and how
// a failure while starting reaches the user.
#include "tests/support/ChildRun.h"
#include "tests/support/GeneratedMedia.h"
#include <QTemporaryDir>
#include <QtTest>

using testmedia::ChildRun;
using testmedia::RunChild;

// Each test runs once for every row of its _data function, and every row starts a new probe
// process, so no state carries over from one case to the next. The probe's printed lines and its
// exit code are the only evidence used.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void showCommandDecidesTheFirstState_data()
    {
        QTest::addColumn<int>("show");
        QTest::addColumn<QString>("state");
        QTest::newRow("normal") << 1 << "window maximized=1 minimized=0 visible=1";
        QTest::newRow("minimized, not activated") << 7 << "window maximized=0 minimized=1 visible=1";
        QTest::newRow("any other") << 3 << "window maximized=1 minimized=0 visible=1";
    }

    void showCommandDecidesTheFirstState()
    {
        QFETCH(int, show);
        QFETCH(QString, state);
        const ChildRun r = RunChild(PROBE, {"close", "--show", QString::number(show)});
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        QCOMPARE(r.Lines(), QStringList({state, "status 0"}));
        QCOMPARE(r.exitCode, 0);
    }

    void startupFailuresShowOneBoxAndEndWithZero_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        // "windows=0" counts visible top-level windows other than message boxes, so this row also
        // demands that the main window is not on screen while the error box is up.
        QTest::newRow("player class not registered")
            << QStringList{"unregistered"}
            << QStringList{"box title=Kavrel icon=critical windows=0 text=Class not registered.", "status 0"};
        // Here the class is registered, but the probe swaps the built-in window description for
        // one with a broken saved state, so start-up fails at a later point and with a different
        // text.
        QTest::newRow("saved state rejected")
            << QStringList{"badstate", "--state", BROKEN_STATE_RCC}
            << QStringList{"box title=Kavrel icon=critical windows=0 text=OLE control activation failed.",
                           "status 0"};
    }

    void startupFailuresShowOneBoxAndEndWithZero()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        const ChildRun r = RunChild(PROBE, args);
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        // The whole list is compared, so a second box, a window line or a missing status line
        // fails the case, not just a wrong text.
        QCOMPARE(r.Lines(), expected);
        QCOMPARE(r.exitCode, 0);
    }

    void exitEndsWithOneWhileClosingEndsWithZero_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("status");
        // No status line is expected here: the probe prints it after RunProgram returns, and Exit
        // ends the process with code 1 before that. Closing the window lets RunProgram return 0,
        // so the next row does expect the line.
        QTest::newRow("Exit while playing") << "exit" << QStringList{"playing"} << 1;
        QTest::newRow("close while playing") << "closeplaying" << QStringList{"playing", "status 0"} << 0;
    }

    void exitEndsWithOneWhileClosingEndsWithZero()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        QFETCH(int, status);
        // The folder must outlive the child, which plays the video from it; it is removed with its
        // contents when the row ends.
        QTemporaryDir dir;
        const QString video = dir.filePath("red.y4m");
        testmedia::WriteColourVideo(video.toStdString(), Qt::red);
        const ChildRun r = RunChild(PROBE, {mode, "--file", video});
        // Checked before the exit code, which means nothing if the process crashed.
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        QCOMPARE(r.Lines().mid(1), expected); // after the window line
        QCOMPARE(r.exitCode, status);
    }
};

// The test process needs no GUI application of its own; the probe creates one in the child.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
