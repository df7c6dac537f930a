// Pointer and keys over the video reach the engine, whose bindings act on them; its full-screen
// requests move the video to the whole screen and back.
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/VideoInput.h"
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <functional>

using namespace testmedia;
using mediaplayer::SavedFlag;

namespace {

using Gesture = std::function<void(QObject* target)>;

Gesture Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [key, modifiers](QObject* t) { PressKey(t, key, modifiers); };
}

Gesture Click(Qt::MouseButton button)
{
    return [button](QObject* t) {
        DeliverToVideo(t, [&](QWindow* w) { QTest::mouseClick(w, button); },
                       [&](QWidget* w) { QTest::mouseClick(w, button); });
    };
}

// A key event as the desktop delivers it, the auto-repeats of a held key included.
void SendKey(QObject* target, QEvent::Type type, Qt::Key key, const QString& text, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    QCoreApplication::sendEvent(target, &event);
}

// Two quick clicks, as the desktop delivers them: press, release, press, release, with event times
// close enough for Qt to add its double-click event to the second press.
Gesture DoubleClick()
{
    return [](QObject* t) {
        DeliverToVideo(t, [&](QWindow* w) { QTest::mouseDClick(w, Qt::LeftButton); },
                       [&](QWidget* w) {
                           QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, {},
                                              w->mapTo(w->window(), w->rect().center()));
                       });
    };
}

} // namespace

Q_DECLARE_METATYPE(Gesture)

class InputTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string video_;

    void StartPlaying(HostedPlayer& player, const std::vector<std::byte>& state)
    {
        QCOMPARE(player.Start(state), S_OK);
        QCOMPARE(player.Open(video_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), video_));
        QVERIFY(player.Probe().InputTarget());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        video_ = dir_.filePath("long.y4m").toStdString();
        WriteColourVideo(video_, Qt::blue, 30.0);
    }

    void gestureActsOnEngine_data()
    {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("space pauses") << Key(Qt::Key_Space) << property::kPause << "yes";
        QTest::newRow("p pauses") << Key(Qt::Key_P) << property::kPause << "yes";
        QTest::newRow("m mutes") << Key(Qt::Key_M) << property::kMute << "yes";
        QTest::newRow("0 raises volume") << Key(Qt::Key_0) << property::kVolume << "52.000000";
        QTest::newRow("right click pauses") << Click(Qt::RightButton) << property::kPause << "yes";
        QTest::newRow("f goes full screen") << Key(Qt::Key_F) << property::kFullScreen << "yes";
        QTest::newRow("double click goes full screen") << DoubleClick() << property::kFullScreen << "yes";
    }

    void gestureActsOnEngine()
    {
        QFETCH(Gesture, gesture);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        HostedPlayer player;
        StartPlaying(player, SavedStateWith({}));
        gesture(player.Probe().InputTarget());
        QVERIFY(WaitForProperty(player.Probe(), name.toUtf8().constData(),
                                [&](const auto& v) { return v == expected.toStdString(); }));
    }

    // However long the key stays down and however late its release is handled, the engine acts
    // once per press the desktop delivers: the first and each of its auto-repeats.
    void keyActsOncePerPress_data()
    {
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("busyMs");
        QTest::addColumn<QString>("volume");
        QTest::newRow("one press") << 0 << 0 << "52.000000";
        // Longer than the engine's own delay before it repeats a key it holds.
        QTest::newRow("release handled late by a busy GUI thread") << 0 << 400 << "52.000000";
        QTest::newRow("held for two auto-repeats") << 2 << 0 << "56.000000";
    }

    void keyActsOncePerPress()
    {
        QFETCH(int, repeats);
        QFETCH(int, busyMs);
        QFETCH(QString, volume);
        HostedPlayer player;
        StartPlaying(player, SavedStateWith({}));
        QObject* target = player.Probe().InputTarget();
        SendKey(target, QEvent::KeyPress, Qt::Key_0, "0", false);
        for (int i = 0; i < repeats; ++i) {
            SendKey(target, QEvent::KeyRelease, Qt::Key_0, "0", true);
            SendKey(target, QEvent::KeyPress, Qt::Key_0, "0", true);
        }
        QThread::msleep(busyMs);
        SendKey(target, QEvent::KeyRelease, Qt::Key_0, "0", false);
        const std::string expected = volume.toStdString();
        QVERIFY(WaitForProperty(player.Probe(), property::kVolume, [&](const auto& v) { return v == expected; }));
        // And no more once the key is up.
        QTest::qWait(500);
        QCOMPARE(player.Probe().Property(property::kVolume), expected);
    }

    void fullScreenShowsVideoAloneAndReturnsToSite()
    {
        HostedPlayer player;
        StartPlaying(player, SavedStateWith({}));
        QWidget* video = player.Probe().VideoWidget();
        Key(Qt::Key_F)(player.Probe().InputTarget());
        QVERIFY(WaitUntil([&] { return video->isWindow() && video->isFullScreen(); }));
        QCOMPARE(player.Probe().Property(property::kFullScreen), "yes");

        Key(Qt::Key_Escape)(player.Probe().InputTarget());
        QVERIFY(WaitUntil([&] { return video->parentWidget() == player.Site(); }));
        QVERIFY(!video->isWindow());
        QCOMPARE(player.Probe().Property(property::kFullScreen), "no");
        QVERIFY(WaitUntil([&] { return video->geometry() == player.Site()->rect() && video->isVisible(); }));
        // Still drawing after the move.
        QVERIFY(WaitUntilPlaying(player.Probe(), video_));
        QVERIFY(!player.Probe().Frame().isNull());
    }

    void savedFullScreenStartsFullScreen()
    {
        HostedPlayer player;
        StartPlaying(player, SavedStateWith({{18, SavedFlag{true}}}));
        QVERIFY(WaitUntil([&] { return player.Probe().VideoWidget()->isFullScreen(); }));
    }

    void disabledControlIgnoresInput()
    {
        HostedPlayer player;
        StartPlaying(player, SavedStateWith({{16, SavedFlag{false}}}));
        Key(Qt::Key_Space)(player.Probe().InputTarget());
        // Give the engine a good half second of playback in which it would have paused.
        const double before = std::stod(*player.Probe().Property(property::kPlaybackTime));
        QVERIFY(WaitForProperty(player.Probe(), property::kPlaybackTime,
                                [&](const auto& v) { return v && std::stod(*v) > before + 0.5; }));
        QCOMPARE(player.Probe().Property(property::kPause), "no");
    }

    // The engine's own quit keys would end its core under the window, leaving a player that plays
    // nothing more; here they stop and keep the file.
    void quitKeyOnlyStops_data()
    {
        QTest::addColumn<Gesture>("gesture");
        QTest::newRow("q") << Key(Qt::Key_Q);
        QTest::newRow("Shift+Q") << Key(Qt::Key_Q, Qt::ShiftModifier);
        QTest::newRow("Ctrl+W") << Key(Qt::Key_W, Qt::ControlModifier);
        QTest::newRow("Ctrl+C") << Key(Qt::Key_C, Qt::ControlModifier);
    }

    void quitKeyOnlyStops()
    {
        QFETCH(Gesture, gesture);
        HostedPlayer player;
        StartPlaying(player, SavedStateWith({}));
        gesture(player.Probe().InputTarget());
        QVERIFY(WaitUntilStopped(player.Probe(), video_));
        QCOMPARE(player.Open(video_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), video_));
    }
};

QTEST_MAIN(InputTest)
#include "tst_input.moc"
