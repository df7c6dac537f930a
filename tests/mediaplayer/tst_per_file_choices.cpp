// What the keys choose about one file (its tracks, a loop, the delays) belongs to that file: the next
// starts afresh, with the real engine and a film of two sound tracks. What the listener chose (the
// volume) stays.
#include "platform/mediaplayer/engine/EngineNames.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/VideoInput.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mediaplayer;
using namespace testmedia;

class PerFileChoicesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // What the keys choose about one file starts afresh with the next; what the listener chose
    // stays. The sound track turned off (`#` past the last track) must not leave every later file
    // without sound, nor the subtitle delay follow it.
    void choicesForOneFileEndWithIt()
    {
        QVERIFY(dir_.isValid());
        const std::string video = dir_.filePath("blue.y4m").toStdString();
        WriteColourVideo(video, Qt::blue, 30.0);
        const QString film = dir_.filePath("two-tracks.mkv");
        QVERIFY(RunFfmpeg({"-i", QString::fromStdString(video), "-f", "lavfi", "-i", "sine=frequency=300:duration=30",
                           "-f", "lavfi", "-i", "sine=frequency=600:duration=30", "-map", "0:v", "-map", "1:a",
                           "-map", "2:a", "-c:v", "mpeg4", "-c:a", "flac", "-t", "30", film}));
        const std::string tone = dir_.filePath("tone.wav").toStdString();
        WriteTone(tone, 30.0);
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(QFile::encodeName(film).toStdString()), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), QFile::encodeName(film).toStdString()));
        QObject* target = player.Probe().InputTarget();
        for (const Qt::Key key : {Qt::Key_NumberSign, Qt::Key_NumberSign, Qt::Key_Z, Qt::Key_9})
            PressKey(target, key);
        QVERIFY(WaitForProperty(player.Probe(), property::kAid, [](const auto& v) { return v == "no"; }));
        QVERIFY(WaitForProperty(player.Probe(), "sub-delay", [](const auto& v) { return v && *v != "0.000000"; }));
        QVERIFY(WaitForProperty(player.Probe(), property::kVolume, [](const auto& v) { return v == "48.000000"; }));

        QCOMPARE(player.Open(tone), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), tone));
        QVERIFY(WaitForProperty(player.Probe(), property::kAid, [](const auto& v) { return v == "1"; }));
        QCOMPARE(player.Probe().Property("sub-delay"), std::optional<std::string>("0.000000"));
        QCOMPARE(player.Probe().Property(property::kVolume), std::optional<std::string>("48.000000"));
    }

};

QTEST_MAIN(PerFileChoicesTest)
#include "tst_per_file_choices.moc"
