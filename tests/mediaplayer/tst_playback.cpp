// The control playing generated files with the real engine, on whichever drawing path
// this display gives (OpenGL under X, software when offscreen).
#include "platform/com/WideText.h"
#include "tests/support/ColourMatch.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace testmedia;
using mediaplayer::SavedFlag;

namespace {

// Runs the real player in a host window against small generated videos, and judges it by engine
// properties, by return codes and by the colour at the centre of the drawn frame. Activation
// returns before the engine is ready, so tests either wait for readiness or use the gap on
// purpose, to write, close or delete the window early. Waiting runs the event loop, and the
// engine's start is only reported through it. Each test makes its own player; the generated files
// are what they share. This red is far from the green of the other clips, so a frame tells which
// one is showing.
const QColor kColour(200, 40, 60);

// Deletes the player's site as soon as the player puts its view there (the first child the site
// gets once started): ahead of every event already queued, as if the user closed the window then.
class SiteGoneOnceViewPlaced : public QObject {
public:
    // Has to be made after the player is started but before events run again, or the view could be
    // placed unseen.
    explicit SiteGoneOnceViewPlaced(HostedPlayer& player) : player_(player), site_(player.Site())
    {
        site_->installEventFilter(this);
    }
    bool Done() const { return site_.isNull(); }
    // Starts as true so that a test expecting false can pass only if the filter really saw the
    // view placed.
    bool readyWhenPlaced = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The first child alone counts; children added later must not post a second deletion.
        if (watched == site_ && event->type() == QEvent::ChildAdded && !placed_) {
            placed_ = true;
            readyWhenPlaced = player_.Probe().EngineReady();
            // The site is still in the middle of taking its child here, so deleting it at once
            // would pull it from under its caller. A posted event waits until that is over, and
            // its high priority puts it ahead of the normal events in the queue.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        // The event is only watched, so it still reaches the site.
        return false;
    }
    // If the site has already gone, the pointer is null and the delete does nothing.
    void customEvent(QEvent*) override { delete site_.data(); }

private:
    HostedPlayer& player_;
    // Becomes null by itself when the widget is destroyed, which is what Done reports.
    QPointer<QWidget> site_;
    bool placed_ = false;
};

} // namespace

class PlaybackTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string video_;
    std::string otherVideo_;

private slots:
    // Runs once before the tests. The second clip differs in path and colour, so a test can tell
    // which of two writes took effect.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        video_ = dir_.filePath("colour.y4m").toStdString();
        otherVideo_ = dir_.filePath("other.y4m").toStdString();
        WriteColourVideo(video_, kColour);
        WriteColourVideo(otherVideo_, Qt::green, 1.0);
    }

    void drawingPathMatchesDisplay()
    {
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        const bool offscreen = QGuiApplication::platformName() == "offscreen";
        // Chosen once the window is on screen, after activation has returned.
        QTRY_COMPARE_WITH_TIMEOUT(player.Probe().RendererName(), std::string(offscreen ? "software" : "opengl"), testmedia::kPatienceMs);
    }

    void playsFileShowsItsColourAndCloses()
    {
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QVERIFY(WaitUntil([&] { return player.Probe().EngineReady(); }));
        QCOMPARE(player.Open(video_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), video_));
        // The engine can name the file as playing before a frame has been drawn, so the picture is
        // polled for separately.
        QVERIFY(WaitUntil([&] {
            const QImage frame = player.Probe().Frame();
            return !frame.isNull() && NearColour(CentreColour(frame), kColour);
        }));
        const QImage frame = player.Probe().Frame();
        // The frame is measured in device pixels: a 320x240 widget at a ratio of 2 must give
        // 640x480.
        QCOMPARE(frame.size(), player.Probe().VideoWidget()->size() * player.Probe().VideoWidget()->devicePixelRatioF());

        QCOMPARE(player.Close(), S_OK);
        QVERIFY(WaitUntilIdle(player.Probe()));
        QCOMPARE(player.Probe().Property(property::kPlaylistCount), "0");
    }

    void urlWrittenBeforeEngineIsReady_data()
    {
        QTest::addColumn<bool>("writeBeforeActivation");
        QTest::newRow("after activation") << false;
        QTest::newRow("before activation") << true;
    }

    void urlWrittenBeforeEngineIsReady()
    {
        QFETCH(bool, writeBeforeActivation);
        HostedPlayer player;
        QCOMPARE(player.Create(), S_OK);
        QCOMPARE(player.Load(SavedStateWith({})), S_OK);
        if (writeBeforeActivation)
            QCOMPARE(player.Open(otherVideo_), S_OK);
        QCOMPARE(player.Activate(), S_OK);
        // No events have run since Activate, so this also proves that the writes below come before
        // the engine is ready.
        QVERIFY(!player.Probe().EngineReady()); // activation does not wait for the engine
        QCOMPARE(player.Open(otherVideo_), S_OK);
        QCOMPARE(player.Open(video_), S_OK); // the latest write wins
        QVERIFY(WaitUntilPlaying(player.Probe(), video_));
        // One entry shows that the earlier writes were replaced and not queued: up to three were
        // made, two of them for the other file.
        QCOMPARE(player.Probe().Property(property::kPlaylistCount), "1");
    }

    void closeBeforeEngineIsReadyCancelsTheWrite()
    {
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(video_), S_OK);
        QCOMPARE(player.Close(), S_OK);
        // Readiness comes first: an engine still starting has nothing loaded either, and the
        // checks below would then prove nothing about the cancelled write.
        QVERIFY(WaitUntil([&] { return player.Probe().EngineReady(); }));
        QVERIFY(WaitUntilIdle(player.Probe()));
        QCOMPARE(player.Probe().Property(property::kPlaylistCount), "0");
    }

    void urlInSavedStateOpensAtActivation()
    {
        HostedPlayer player;
        // The path travels in the saved state alone; there is no Open call in this test.
        QCOMPARE(player.Start(SavedStateWith({{1, WideFromBytes(video_)}})), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), video_));
    }

    void settingsReachTheEngine_data()
    {
        // Each row pairs a saved state with one engine property and the text the engine gives for
        // it, hence values such as 73.000000. An empty list of entries stands for the defaults.
        QTest::addColumn<std::vector<std::byte>>("state");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("expected");
        QTest::newRow("autostart off loads paused")
            << SavedStateWith({{7, SavedFlag{false}}}) << property::kPause << "yes";
        QTest::newRow("autostart on plays") << SavedStateWith({}) << property::kPause << "no";
        QTest::newRow("volume") << SavedStateWith({{11, 73}}) << property::kVolume << "73.000000";
        QTest::newRow("mute") << SavedStateWith({{12, SavedFlag{true}}}) << property::kMute << "yes";
        QTest::newRow("rate") << SavedStateWith({{2, 1.5}}) << property::kSpeed << "1.500000";
        QTest::newRow("keep aspect") << SavedStateWith({}) << property::kKeepAspect << "yes";
        // The two settings are opposites: stretch saved as true must turn the engine's keep-aspect
        // off.
        QTest::newRow("stretch to fit") << SavedStateWith({{14, SavedFlag{true}}}) << property::kKeepAspect << "no";
        QTest::newRow("controller none") << SavedStateWith({{13, std::u16string(u"none")}}) << property::kOsc << "no";
        QTest::newRow("controller mini") << SavedStateWith({{13, std::u16string(u"mini")}}) << property::kOsc << "yes";
        // The engine counts repeats after the first pass, so 3 plays are 2 loops.
        QTest::newRow("play count") << SavedStateWith({{6, 3}}) << property::kLoopFile << "2";
        // Any start position is a seek before the first frame: none where the file starts anyway.
        QTest::newRow("position 0") << SavedStateWith({}) << property::kStart << "none";
        QTest::newRow("saved position") << SavedStateWith({{4, 0.5}}) << property::kStart << "0.5";
    }

    void settingsReachTheEngine()
    {
        QFETCH(std::vector<std::byte>, state);
        QFETCH(QString, property);
        QFETCH(QString, expected);
        HostedPlayer player;
        QCOMPARE(player.Start(state), S_OK);
        QCOMPARE(player.Open(video_), S_OK);
        // Waits for the path and not for playback, since one row loads the file paused.
        QVERIFY(WaitForProperty(player.Probe(), property::kPath, [&](const auto& v) { return v == video_; }));
        QCOMPARE(player.Probe().Property(property.toUtf8().constData()), expected.toStdString());
    }

    void invisibleModeHasNoVideoWindowButPlays()
    {
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({{13, std::u16string(u"invisible")}})), S_OK);
        // This mode has no widget to take a frame from, so the test goes by the engine's path and
        // uses a sound file.
        QCOMPARE(player.Probe().VideoWidget(), nullptr);
        const std::string tone = dir_.filePath("tone.wav").toStdString();
        WriteTone(tone);
        QCOMPARE(player.Open(tone), S_OK);
        QVERIFY(WaitForProperty(player.Probe(), property::kPath, [&](const auto& v) { return v == tone; }));
    }

    void unplayableFileEndsQuietly()
    {
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        const std::string junk = dir_.filePath("junk.y4m").toStdString();
        QFile file(QString::fromStdString(junk));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not a video");
        // Closed before the player opens it, so that the bytes are on disk and not in the buffer.
        file.close();
        // Success here means only that the write was taken; the bad content shows later, as an
        // engine gone idle.
        QCOMPARE(player.Open(junk), S_OK);
        QVERIFY(WaitUntil([&] { return player.Probe().EngineReady(); }));
        QVERIFY(WaitUntilIdle(player.Probe()));
        // Still usable afterwards.
        QCOMPARE(player.Open(video_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), video_));
    }

    void rejectedCalls()
    {
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        // Neither of these ids can be written, and the answer is a missing member, not a bad
        // value.
        QCOMPARE(player.Core()->PutProperty(2, u"x"), DISP_E_MEMBERNOTFOUND);
        QCOMPARE(player.Core()->PutProperty(0, u"x"), DISP_E_MEMBERNOTFOUND);
        // A lone high surrogate stands for no byte string.
        QCOMPARE(player.Core()->PutProperty(DISPID_WMPCORE_URL, std::u16string(u"/tmp/a") + char16_t(0xD800)), E_INVALIDARG);
    }

    void playbackGoesOnWhileNotShown_data()
    {
        QTest::addColumn<bool>("minimize");
        QTest::newRow("minimized") << true;
        QTest::newRow("hidden") << false;
    }

    // Nothing draws while the window is minimized or hidden; the engine must not wait for that
    // drawing. It plays on, and once the window is back it shows the frame of the moment.
    void playbackGoesOnWhileNotShown()
    {
        QFETCH(bool, minimize);
        const std::string changing = dir_.filePath("changing.y4m").toStdString();
        // Red until 1.5 s, then green until 7.5 s. The wait below ends past 3.0 s, well inside the
        // green part, with about 4.5 s left to bring the window back.
        WriteColourVideo(changing, {{kColour, 1.5}, {Qt::green, 6.0}});
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(changing), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), changing));
        QWidget* window = player.Site()->window();
        minimize ? window->showMinimized() : window->hide();

        // The property may have no value yet; "0" keeps std::stod from throwing while the wait
        // goes on.
        const auto playedSeconds = [&] { return player.Probe().Property(property::kPlaybackTime).value_or("0"); };
        QVERIFY2(WaitUntil([&] { return std::stod(playedSeconds()) > 3.0; }), playedSeconds().c_str());

        window->showNormal();
        // A frame left from before the window went away would be red, so green proves that drawing
        // caught up.
        QVERIFY(WaitUntil([&] {
            const QImage frame = player.Probe().Frame();
            return !frame.isNull() && NearColour(CentreColour(frame), Qt::green);
        }));
    }

    void siteGoneBeforeReadyRefusesWrites_data()
    {
        QTest::addColumn<bool>("afterViewIsMade");
        QTest::newRow("before it is on screen") << false;
        QTest::newRow("while the engine starts") << true;
    }

    // The host's window went away while the player was still starting: a write that could never
    // play is refused rather than kept for a start that never comes.
    void siteGoneBeforeReadyRefusesWrites()
    {
        QFETCH(bool, afterViewIsMade);
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        // Accepted, because the site still exists; the same call below must fail once it is gone.
        QCOMPARE(player.Open(video_), S_OK);
        if (afterViewIsMade) {
            // Gone the moment the view is placed, ahead of the engine's word that it has started,
            // which can only come through the event loop after it: however fast the engine is.
            SiteGoneOnceViewPlaced gone(player);
            // Waiting runs the event loop, in which the view is placed and the site then deleted.
            QVERIFY(WaitUntil([&] { return gone.Done(); }));
            QVERIFY(!gone.readyWhenPlaced);
        } else {
            // No events have run since activation, so the site goes before the view is placed.
            delete player.Site();
        }
        QCOMPARE(player.Open(otherVideo_), E_FAIL);
        // Losing the site also ends the start: the engine must not become ready afterwards.
        QVERIFY(!player.Probe().EngineReady());
    }

    // The order matters: a failed load leaves the control unloaded and does not use up its single
    // load, so activation fails, a good load still works, and then both a second load and a second
    // activation are refused.
    void badSavedStateLeavesControlUnloaded()
    {
        HostedPlayer player;
        QCOMPARE(player.Create(), S_OK);
        auto bad = SavedStateWith({});
        // One byte short is enough to break the layout.
        bad.pop_back();
        // Has to be set before the call that warns; the test also fails if the warning never
        // comes.
        QTest::ignoreMessage(QtWarningMsg, "the saved state is not laid out as the player writes it");
        QVERIFY(FAILED(player.Load(bad)));
        QVERIFY(FAILED(player.Activate()));
        QCOMPARE(player.Load(SavedStateWith({})), S_OK);
        QTest::ignoreMessage(QtWarningMsg, "the saved state is read once only");
        QVERIFY(FAILED(player.Load(SavedStateWith({})))); // loaded once only
        QCOMPARE(player.Activate(), S_OK);
        QVERIFY(FAILED(player.Activate()));
    }
};

// Unlike the tests that need no application, these use widgets and an event loop, so this main
// creates one.
QTEST_MAIN(PlaybackTest)
#include "tst_playback.moc"
