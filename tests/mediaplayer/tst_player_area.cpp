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

// Subtitle text, drawn green so that nothing else in the frame is mistaken for it.
bool SubtitleGreen(QRgb p)
{
    return qGreen(p) > 120 && qRed(p) < 100 && qBlue(p) < 100;
}

// The last row of the film, by a column just inside its left edge; -1 when none shows.
int FilmBottom(const QImage& frame, QColor film)
{
    int left = 0;
    while (left < frame.width() && !NearColour(frame.pixelColor(left, frame.height() / 4), film))
        ++left;
    if (left + 2 >= frame.width())
        return -1;
    for (int y = frame.height() - 1; y >= 0; --y)
        if (NearColour(frame.pixelColor(left + 2, y), film))
            return y;
    return -1;
}

// The lowest row holding subtitle text; -1 when none shows.
int SubtitleBottom(const QImage& frame)
{
    for (int y = frame.height() - 1; y >= 0; --y)
        for (int x = 0; x < frame.width(); ++x)
            if (SubtitleGreen(frame.pixel(x, y)))
                return y;
    return -1;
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
        // Nothing loaded: no controller and no message where they would be. The idle screen may be
        // drawn already, its bar greyed (never white) and its hint in the middle.
        QVERIFY(Blank(player.Probe(), kControllerStrip));
        QVERIFY(Blank(player.Probe(), kMessageCorner));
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

    // Always shown ("full", the saved state's usual mode), the controller sits beneath the picture:
    // the film is boxed above its bar, and a subtitle on the last line lies wholly above the bar.
    void subtitlesAndFilmStayAboveTheController()
    {
        const QColor film(180, 0, 0);
        const std::string video = dir_.filePath("subtitled.y4m").toStdString();
        WriteColourVideo(video, film, 8.0);
        QFile subtitles(dir_.filePath("subtitled.srt")); // found beside the film by its name
        QVERIFY(subtitles.open(QIODevice::WriteOnly));
        subtitles.write("1\n00:00:00,000 --> 00:01:00,000\n<font color=\"#00ff00\">The last line</font>\n");
        subtitles.close();

        HostedPlayer player;
        StartIdle(player);
        QCOMPARE(player.Open(video), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), video));
        // The controller boxes the film once it is drawn, and the subtitle follows in a later frame:
        // a frame between the two may still show it where it was.
        QImage frame;
        int filmBottom = -1;
        QVERIFY2(WaitUntil([&] {
                     frame = player.Probe().Frame();
                     if (frame.isNull() || SubtitleBottom(frame) < 0)
                         return false;
                     filmBottom = FilmBottom(frame, film);
                     const double below = 1.0 - double(filmBottom + 1) / frame.height();
                     return filmBottom >= 0 && below > 0.02 && Shows(frame, QRectF(0.0, 1.0 - below, 1.0, below)) &&
                            SubtitleBottom(frame) < filmBottom;
                 }),
                 qPrintable(QString("subtitle down to row %1, film (and the bar's top) at row %2 of %3")
                                .arg(SubtitleBottom(frame)).arg(filmBottom + 1).arg(frame.height())));
        QVERIFY(NearColour(frame.pixelColor(frame.width() / 2, 2), film)); // the film still starts at the top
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
        QVERIFY(Blank(player.Probe(), kMessageCorner)); // the idle screen's hint is in the middle

        QCOMPARE(player.Open(junk.toStdString()), S_OK);
        QVERIFY(Shows(player.Probe(), kMessageCorner));
        QCOMPARE(player.Open(video_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), video_));
        QVERIFY(Blank(player.Probe(), kMessageCorner));
    }
};

QTEST_MAIN(PlayerAreaTest)
#include "tst_player_area.moc"
