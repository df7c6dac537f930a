// What the player's own area shows when there is no film to show: the controller and the cover art
// for a file with sound only, the engine's message for a file it cannot play. Read from the frames
// the real engine draws, on whichever drawing path this display gives.
#include "tests/support/ColourMatch.h"
#include "tests/support/EngineWait.h"
#include "tests/support/FrameArea.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace testmedia;

namespace {

const QColor kCover(40, 80, 210);

bool Shows(IPlayerProbe& probe, QRectF area)
{
    return WaitUntil([&] { return testmedia::Shows(probe.Frame(), area); });
}

bool Blank(IPlayerProbe& probe, QRectF area)
{
    return WaitUntil([&] {
        const QImage frame = probe.Frame();
        return frame.isNull() || WhiteShare(frame, area) == 0.0; // nothing drawn yet: black
    });
}

} // namespace

class PlayerAreaTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string tone_, video_;

    void StartIdle(HostedPlayer& player)
    {
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QVERIFY(WaitUntil([&] { return player.Probe().EngineReady(); }));
        // Nothing loaded: the area is black, with no controller and no message.
        QVERIFY(Blank(player.Probe(), kWholeFrame));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        tone_ = dir_.filePath("tone.wav").toStdString();
        video_ = dir_.filePath("red.y4m").toStdString();
        WriteTone(tone_, 10.0);
        WriteColourVideo(video_, QColor(180, 0, 0), 10.0);
    }

    void soundOnlyShowsTheController()
    {
        HostedPlayer player;
        StartIdle(player);
        QCOMPARE(player.Open(tone_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), tone_));
        QVERIFY(Shows(player.Probe(), kControllerStrip));
    }

    void coverArtFillsThePicture()
    {
        const auto file = MakeToneWithCover(dir_.filePath("cover.mp3").toStdString(), kCover);
        if (!file)
            QSKIP("ffmpeg cannot make an MP3 with cover art here");
        HostedPlayer player;
        StartIdle(player);
        QCOMPARE(player.Open(file->string()), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), file->string()));
        QVERIFY(WaitUntil([&] {
            const QImage frame = player.Probe().Frame();
            return !frame.isNull() && NearColour(CentreColour(frame), kCover);
        }));
        QVERIFY(Shows(player.Probe(), kControllerStrip));
    }

    void unplayableFileSaysSo_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("not media") << QByteArray("this is a letter, not a film\n") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("truncated video") << QByteArray("YUV4MPEG2 W320 H240 F25:1 Ip A1:1 C420jpeg\nFRAME\n\x10\x10") << true;
        QTest::newRow("gone before it was read") << QByteArray() << false;
    }

    void unplayableFileSaysSo()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        const QString name = dir_.filePath(QTest::currentDataTag()) + ".mp4";
        if (exists) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        HostedPlayer player;
        StartIdle(player);
        QCOMPARE(player.Open(name.toStdString()), S_OK);
        QVERIFY(Shows(player.Probe(), kMessageCorner));
        QVERIFY(WaitUntilIdle(player.Probe()));
        // Only the message: no controller for a file that is not there.
        QVERIFY(Blank(player.Probe(), kControllerStrip));
        QVERIFY(Shows(player.Probe(), kMessageCorner));
    }

    void messageGoesWithTheNextFileOrClose()
    {
        const QString junk = dir_.filePath("junk.mp4");
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a film");
        file.close();
        HostedPlayer player;
        StartIdle(player);

        QCOMPARE(player.Open(junk.toStdString()), S_OK);
        QVERIFY(Shows(player.Probe(), kMessageCorner));
        QCOMPARE(player.Close(), S_OK);
        QVERIFY(Blank(player.Probe(), kWholeFrame));

        QCOMPARE(player.Open(junk.toStdString()), S_OK);
        QVERIFY(Shows(player.Probe(), kMessageCorner));
        QCOMPARE(player.Open(video_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), video_));
        QVERIFY(Blank(player.Probe(), kMessageCorner));
    }
};

QTEST_MAIN(PlayerAreaTest)
#include "tst_player_area.moc"
