// Start-up end to end, each case in a child process: how it shows the window, how it ends, and how
// a failure while starting reaches the user.
#include "tests/support/GeneratedMedia.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QStringList lines;
};

Run Probe(const QStringList& args)
{
    QProcess p;
    p.start(PROBE, args);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitCode();
    r.exitStatus = p.exitStatus();
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return r;
}
}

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
        const Run r = Probe({"close", QString::number(show)});
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        QCOMPARE(r.lines, QStringList({state, "status 0"}));
        QCOMPARE(r.exitCode, 0);
    }

    void startupFailuresShowOneBoxAndEndWithZero_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("player class not registered")
            << QStringList{"unregistered"}
            << QStringList{"box title=Kavrel icon=critical windows=0 text=Class not registered.", "status 0"};
        QTest::newRow("saved state rejected")
            << QStringList{"badstate", "1", BROKEN_STATE_RCC}
            << QStringList{"box title=Kavrel icon=critical windows=0 text=OLE control activation failed.",
                           "status 0"};
    }

    void startupFailuresShowOneBoxAndEndWithZero()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        const Run r = Probe(args);
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        QCOMPARE(r.lines, expected);
        QCOMPARE(r.exitCode, 0);
    }

    void exitEndsWithOneWhileClosingEndsWithZero_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("status");
        QTest::newRow("Exit while playing") << "exit" << QStringList{"playing"} << 1;
        QTest::newRow("close while playing") << "closeplaying" << QStringList{"playing", "status 0"} << 0;
    }

    void exitEndsWithOneWhileClosingEndsWithZero()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString video = dir.filePath("red.y4m");
        testmedia::WriteColourVideo(video.toStdString(), Qt::red);
        const Run r = Probe({mode, "1", video});
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        QCOMPARE(r.lines.mid(1), expected); // after the window line
        QCOMPARE(r.exitCode, status);
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
