// Frames far larger than any screen, played and closed through the control: the window keeps
// answering all along. The test fails a frozen window; the stalls it prints are bench/stalls'
// figures (goal: under half a second; they were 0.6 to 3 seconds while the frames reached the GUI
// thread at full size).
// Nothing asks the engine anything while the stalls are timed: a question waits for the engine
// to finish its frame, and would make the stall it measures.
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/StallWatch.h"
#include <QTemporaryDir>
#include <QTest>

using namespace testmedia;

class HugeFramesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void windowKeepsAnswering_data()
    {
        QTest::addColumn<QString>("file");
        // Few frames: each takes seconds to make.
        const struct {
            const char* name;
            QStringList make;
        } kinds[] = {
            {"h264-8000x8000.mkv", {"-f", "lavfi", "-i", "testsrc2=size=8000x8000:rate=5", "-t", "1",
                                    "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}},
            {"png-8000x8000.png", {"-f", "lavfi", "-i", "testsrc2=size=8000x8000", "-frames:v", "1"}},
            {"mjpeg-16000x16000.mkv", {"-f", "lavfi", "-i", "testsrc2=size=16000x16000:rate=1", "-t", "2",
                                       "-c:v", "mjpeg", "-pix_fmt", "yuvj420p"}},
        };
        for (const auto& kind : kinds) {
            const QString file = dir_.filePath(kind.name);
            QVERIFY2(RunFfmpeg(kind.make + QStringList{file}), kind.name);
            QTest::newRow(kind.name) << file;
        }
    }

    void windowKeepsAnswering()
    {
        QFETCH(QString, file);
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({{6, std::int32_t(1000)}})), S_OK); // played over and over
        QVERIFY(WaitUntil([&] { return player.Probe().EngineReady(); }));
        const std::string path = QFile::encodeName(file).toStdString();

        StallWatch watch;
        QCOMPARE(player.Open(path), S_OK);
        QTest::qWait(6000);
        const auto whilePlaying = watch.Take();
        // What was timed was the file playing: its frames have come out of the engine's filters.
        QVERIFY(WaitForProperty(player.Probe(), property::kPath, [&](const auto& p) { return p == path; }));
        QVERIFY(WaitForProperty(player.Probe(), property::kVideoOutWidth, [](const auto& w) { return w.has_value(); }));
        watch.Take();
        QCOMPARE(player.Close(), S_OK);
        QTest::qWait(2000);
        const auto closing = watch.Take();
        QVERIFY(WaitUntilIdle(player.Probe()));

        qInfo("longest stall: playing=%lld closing=%lld ms", (long long)whilePlaying.count(), (long long)closing.count());
        QVERIFY2(whilePlaying < kFrozen, qPrintable(QString("playing froze the window for %1 ms").arg(whilePlaying.count())));
        QVERIFY2(closing < kFrozen, qPrintable(QString("closing froze the window for %1 ms").arg(closing.count())));
    }
};

QTEST_MAIN(HugeFramesTest)
#include "tst_huge_frames.moc"
