// With nothing loaded the picture area shows the player's face: the controller's bar, greyed, and
// the hint on how to open a file; gone while a file plays, back once it is closed.
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include <QTemporaryDir>
#include <QTest>

using namespace testmedia;

namespace {

// The hint's light grey letters across the area's middle.
bool ShowsHint(const QImage& frame)
{
    for (int y = frame.height() * 45 / 100; y < frame.height() * 55 / 100; ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            if (c.red() > 150 && qAbs(c.red() - c.green()) < 20 && qAbs(c.red() - c.blue()) < 20)
                return true;
        }
    return false;
}

// The bar's strip of controls along the bottom, and its greyed play button at the left.
bool ShowsGreyedBar(const QImage& frame)
{
    const auto grey = [](QColor c, int level) { return qAbs(c.red() - level) < 12 && c.red() == c.green() && c.green() == c.blue(); };
    const int strip = frame.height() - frame.height() / 100 - 1;
    bool button = false;
    for (int x = 0; x < frame.height() * 5 / 100 && !button; ++x)
        button = grey(frame.pixelColor(x, frame.height() - frame.height() * 2 / 100), 0x5A);
    return grey(frame.pixelColor(frame.width() / 2, strip), 0x26) && button;
}

} // namespace

class IdleScreenTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // Both ways of drawing show it from the start, before any file, and again once one is closed.
    void idleFaceAtStartOnceClosedAndGoneWithTheNextFile()
    {
        QVERIFY(dir_.isValid());
        const std::string film = dir_.filePath("blue.y4m").toStdString();
        WriteColourVideo(film, Qt::blue, 10.0);
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QVERIFY(WaitUntil([&] { return player.Probe().EngineReady(); }));
        QVERIFY(WaitUntil([&] { const QImage f = player.Probe().Frame(); return ShowsHint(f) && ShowsGreyedBar(f); }));

        QCOMPARE(player.Open(film), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), film));
        QVERIFY(WaitUntil([&] { return !ShowsHint(player.Probe().Frame()); }));

        QCOMPARE(player.Close(), S_OK);
        QVERIFY(WaitUntilIdle(player.Probe()));
        QVERIFY(WaitUntil([&] { const QImage f = player.Probe().Frame(); return ShowsHint(f) && ShowsGreyedBar(f); }));

        QCOMPARE(player.Open(film), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), film));
        QVERIFY(WaitUntil([&] { return !ShowsHint(player.Probe().Frame()); }));
    }
};

QTEST_MAIN(IdleScreenTest)
#include "tst_idle_screen.moc"
