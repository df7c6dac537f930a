// The program stores nothing: a run that opens a file through the Open dialog, plays and closes it,
// then ends by Exit, by closing the window or by a start-up error, leaves the user's home exactly as
// it found it. Each run is a child process with a fresh home and configuration folder.
#include "tests/support/ChildRun.h"
#include "tests/support/GeneratedMedia.h"
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every file and folder under `root`, with its size and modification time.
QStringList Tree(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries << QString("%1 %2 %3").arg(info.filePath()).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

} // namespace

class StoresNothingTest : public QObject {
    Q_OBJECT

private slots:
    void homeIsUnchangedOnEveryWayOut_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("status");
        QTest::newRow("Exit") << QStringList{"session", "--end", "exit"} << QStringList{"playing", "closed"} << 1;
        QTest::newRow("window closed") << QStringList{"session", "--end", "close"}
                                       << QStringList{"playing", "closed", "status 0"} << 0;
        QTest::newRow("start-up error") << QStringList{"unregistered"}
                                        << QStringList{"box title=Kavrel icon=critical windows=0 text=Class not registered.",
                                                       "status 0"}
                                        << 0;
    }

    void homeIsUnchangedOnEveryWayOut()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        QFETCH(int, status);
        QTemporaryDir home, media, runtime;
        QVERIFY(home.isValid() && media.isValid() && runtime.isValid());
        QVERIFY(QDir(home.path()).mkpath(".config"));
        const QString video = media.filePath("green.y4m");
        testmedia::WriteColourVideo(video.toStdString(), Qt::green);
        const QStringList before = Tree(home.path());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        // A desktop session has one; without it the sound library keeps a link to its own in ~/.config.
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        const bool session = args.first() == "session"; // opens the video, once the window is up
        const testmedia::ChildRun probe =
            testmedia::RunChild(PROBE, session ? args + QStringList{"--file", video} : args,
                                {.environment = env, .channels = QProcess::ForwardedErrorChannel});
        QVERIFY(probe.finished);
        QCOMPARE(probe.exitStatus, QProcess::NormalExit);
        QStringList lines = probe.Lines();
        if (session)
            lines.removeFirst(); // the window line
        QCOMPARE(lines, expected);
        QCOMPARE(probe.exitCode, status);

        QCOMPARE(Tree(home.path()), before);
    }
};

QTEST_GUILESS_MAIN(StoresNothingTest)
#include "tst_stores_nothing.moc"
