// exit() may be called from a menu command while a file plays and Qt objects are alive:
// the process must still end at once with the status it was given.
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
    QTimer::singleShot(0, [] { std::exit(1); });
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
};

int main(int argc, char** argv)
{
    return TestOrChildMain<ExitWhilePlayingTest>(argc, argv, kChildArgument, ExitWhilePlaying);
}

#include "tst_exit_while_playing.moc"
