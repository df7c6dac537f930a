// Stop keeps the file: after the quit keys, the desktop's Stop or the film's end (also one reached by
// a held key, whose later repeats it takes back), the film waits at its start (shown, not black),
// the desktop sees it Stopped with its details, and Space or the desktop's Play plays it again from
// there. Only Close unloads it. The real player and engine,
// playerctl on a private session bus.
#include "tests/support/ColourMatch.h"
#include "tests/support/EngineWait.h"
#include "tests/support/FakeScreenSaver.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/Playerctl.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/VideoInput.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>
#include <unistd.h>

using namespace testmedia;

namespace {

using Stop = std::function<void(HostedPlayer& player)>; // returns once the stop is asked for

const QColor kStart = Qt::green; // the film's first second
const QColor kLater = Qt::blue;  // the rest

// Right pressed as a held key repeats it, on past the film's end; returns once the engine has taken
// every press.
void HoldRightPastTheEnd(HostedPlayer& player)
{
    QObject* target = player.Probe().InputTarget();
    for (int repeat = 0; repeat < 12; ++repeat) {
        PressKey(target, Qt::Key_Right);
        QTest::qWait(30);
    }
    // The engine takes keys in order: once it has taken the mute key, it has taken the seeks before.
    const auto muted = player.Probe().Property(property::kMute);
    PressKey(target, Qt::Key_M);
    QVERIFY(WaitForProperty(player.Probe(), property::kMute, [&](const auto& now) { return now != muted; }));
}

bool Shows(IPlayerProbe& probe, QColor colour)
{
    return WaitUntil([&] {
        const QImage frame = probe.Frame();
        return !frame.isNull() && NearColour(CentreColour(frame), colour);
    });
}

// What a failed wait saw last, for its message.
std::string StateOf(IPlayerProbe& probe)
{
    std::string state;
    for (const char* name : {property::kPath, property::kPause, property::kTimePos, property::kEofReached})
        state += std::string(name) + "=" + probe.Property(name).value_or("(none)") + " ";
    return state + "failure=" + probe.FailureShown();
}

} // namespace

Q_DECLARE_METATYPE(Stop)

class StopKeepsFileTest : public QObject {
    Q_OBJECT

    const PrivateSessionBus& bus_;
    QTemporaryDir dir_;
    std::string film_;

    // Stopped at the start, the first frame shown, the film's details kept for the desktop.
    void ExpectStopped(HostedPlayer& player)
    {
        QVERIFY2(WaitUntilStopped(player.Probe(), film_), StateOf(player.Probe()).c_str());
        QCOMPARE(player.Probe().FailureShown(), std::string());
        QVERIFY(Shows(player.Probe(), kStart));
        QVERIFY(PlayerctlSays({"status"}, "Stopped"));
        QCOMPARE(Playerctl({"metadata", "xesam:title"}), "film.y4m");
    }

    // Played again, asked for at `asked`: from the start, where it was stopped (so no further in than
    // the time since; the engine plays no faster), on to the rest.
    void ExpectPlayingAgain(HostedPlayer& player, std::chrono::steady_clock::time_point asked)
    {
        QVERIFY(WaitForProperty(player.Probe(), property::kPause, [](const auto& v) { return v == "no"; }));
        const auto position = player.Probe().Property(property::kTimePos);
        const std::chrono::duration<double> since = std::chrono::steady_clock::now() - asked;
        QVERIFY(position);
        QVERIFY2(std::stod(*position) <= since.count() + 0.25, position->c_str());
        QVERIFY(WaitUntilPlaying(player.Probe(), film_));
        QVERIFY(PlayerctlSays({"status"}, "Playing"));
        QVERIFY(Shows(player.Probe(), kLater));
    }

public:
    explicit StopKeepsFileTest(const PrivateSessionBus& bus) : bus_(bus) {}

private slots:
    void initTestCase()
    {
        QVERIFY2(!bus_.Address().isEmpty(), "no dbus-daemon to start a private session bus");
        QVERIFY(dir_.isValid());
        film_ = dir_.filePath("film.y4m").toStdString();
        WriteColourVideo(film_, {{kStart, 1.0}, {kLater, 5.0}});
    }

    void stopKeepsTheFile_data()
    {
        QTest::addColumn<Stop>("stop");
        const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            return Stop([=](HostedPlayer& player) { PressKey(player.Probe().InputTarget(), key, modifiers); });
        };
        QTest::newRow("end of the film") << Stop([](HostedPlayer&) {});
        QTest::newRow("q") << key(Qt::Key_Q, Qt::NoModifier);
        QTest::newRow("Ctrl+W") << key(Qt::Key_W, Qt::ControlModifier);
        QTest::newRow("the desktop's Stop") << Stop([](HostedPlayer&) { QVERIFY(Playerctl({"stop"}).isEmpty()); });
        QTest::newRow("Right held past the end") << Stop(HoldRightPastTheEnd);
    }

    void stopKeepsTheFile()
    {
        QFETCH(Stop, stop);
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(film_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), film_));
        QVERIFY(Shows(player.Probe(), kLater));

        const std::vector<std::function<void()>> playAgain{
            [&] { PressKey(player.Probe().InputTarget(), Qt::Key_Space); },
            [] { QCOMPARE(Playerctl({"play"}), QString()); },
            [] { QCOMPARE(Playerctl({"play-pause"}), QString()); },
        };
        for (const auto& play : playAgain) {
            stop(player);
            ExpectStopped(player);
            if (QTest::currentTestFailed())
                return;
            const auto asked = std::chrono::steady_clock::now();
            play();
            ExpectPlayingAgain(player, asked);
            if (QTest::currentTestFailed())
                return;
        }

        // Close lets go of it all.
        QCOMPARE(player.Close(), S_OK);
        QVERIFY(WaitUntilIdle(player.Probe()));
        QVERIFY(PlayerctlSays({"metadata", "xesam:url"}, QString()));
        QCOMPARE(Playerctl({"status"}), "Stopped");
    }

    // A film cut short while loaded (another program truncates it) ends, once played on, in the
    // failed-file notice: it is let go, not kept at its start as if it had played to its end.
    void filmCutShortEndsInTheNotice()
    {
        const std::string film = dir_.filePath("cut.y4m").toStdString();
        WriteColourVideo(film, kLater, 10.0);
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(film), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), film));
        // Paused while it is cut, so the film cannot have played to its end before.
        PressKey(player.Probe().InputTarget(), Qt::Key_Space);
        QVERIFY(WaitForProperty(player.Probe(), property::kPause, [](const auto& v) { return v == "yes"; }));
        QVERIFY(::truncate(film.c_str(), 0) == 0);
        PressKey(player.Probe().InputTarget(), Qt::Key_Space);

        QVERIFY2(WaitUntil([&] { return !player.Probe().FailureShown().empty(); }), StateOf(player.Probe()).c_str());
        QVERIFY2(player.Probe().FailureShown().starts_with("Не удаётся воспроизвести файл\nФайл укоротился"),
                 player.Probe().FailureShown().c_str());
        QVERIFY(WaitUntilIdle(player.Probe()));
        QVERIFY(WaitUntil([] { return Playerctl({"status"}) == "Stopped"; })); // the bus hears it a moment later
    }
};

int main(int argc, char** argv)
{
    PrivateSessionBus bus; // before the application, which connects to the session bus as it starts
    QApplication app(argc, argv);
    StopKeepsFileTest test(bus);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stop_keeps_file.moc"
