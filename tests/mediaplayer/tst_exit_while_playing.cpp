// exit() may be called from a menu command while a file plays and Qt objects are alive:
// the process must still end at once with the status it was given, whatever the file holds.
#include "tests/support/ChildRun.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/SelfAsChild.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace testmedia;

namespace {

constexpr char kChildArgument[] = "--child-exit-while-playing";
constexpr int kNotPlaying = 3;

// Plays `file`, then calls exit(1) from an event handler.
int ExitWhilePlaying(int argc, char** argv)
{
    QApplication app(argc, argv);
    HostedPlayer player;
    const std::string file = argv[2];
    if (FAILED(player.Start(SavedStateWith({}))) || FAILED(player.Open(file)) || !WaitUntilPlaying(player.Probe(), file))
        return kNotPlaying;
    QTimer::singleShot(0, [] {
        std::printf("exit at %lld\n", (long long)std::chrono::steady_clock::now().time_since_epoch().count());
        std::fflush(stdout);
        std::exit(1);
    });
    return app.exec();
}

} // namespace

class ExitWhilePlayingTest : public QObject {
    Q_OBJECT

private slots:
    void everyRunEndsWithTheGivenStatus()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString video = dir.filePath("exit.y4m");
        WriteColourVideo(video.toStdString(), Qt::cyan, 4.0);
        for (int run = 1; run <= 50; ++run) {
            const ChildRun child = RunChild(QCoreApplication::applicationFilePath(), {kChildArgument, video},
                                            {.channels = QProcess::ForwardedErrorChannel});
            QVERIFY2(child.finished, qPrintable(QString("run %1 did not end").arg(run)));
            QVERIFY2(child.exitStatus == QProcess::NormalExit, qPrintable(QString("run %1 crashed").arg(run)));
            QVERIFY2(child.exitCode == 1, qPrintable(QString("run %1 ended with %2").arg(run).arg(child.exitCode)));
        }
    }

    // 30 000 chapters: the controller draws a mark for each at a cost that grows faster than their
    // number, and the engine's core waits for it to finish before it stops: 20 000 held the process
    // here for 16 s. An ordinary exit meets the bound many times over.
    void aFileCannotHoldTheExit()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString film = dir.filePath("chapters.mkv");
        QVERIFY(MakeFilmWithChapters(film.toStdString(), 30000));

        const ChildRun child = RunChild(QCoreApplication::applicationFilePath(), {kChildArgument, film},
                                        {.channels = QProcess::ForwardedErrorChannel});
        const auto ended = std::chrono::steady_clock::now();
        QVERIFY2(child.finished, "the exit was held past the child's deadline");
        QCOMPARE(child.exitCode, 1);
        const QString line = child.Lines().value(0);
        QVERIFY2(line.startsWith("exit at "), qPrintable(line));
        const std::chrono::steady_clock::time_point exiting(std::chrono::steady_clock::duration(line.mid(8).toLongLong()));
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(ended - exiting);
        qInfo("the exit took %lld ms", (long long)took.count());
        QVERIFY2(took < 10s, qPrintable(QString("the exit took %1 ms").arg(took.count())));
    }
};

int main(int argc, char** argv)
{
    return TestOrChildMain<ExitWhilePlayingTest>(argc, argv, kChildArgument, ExitWhilePlaying);
}

#include "tst_exit_while_playing.moc"
