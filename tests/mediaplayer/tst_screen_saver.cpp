// The screen saver stays away while a film plays, through the desktop's screen saver service on
// the session bus: here a stand-in on a private bus that this test starts. Paused, closed,
// minimized, sound only, or the program gone: the inhibition is released.
#include "tests/support/ChildRun.h"
#include "tests/support/EngineWait.h"
#include "tests/support/FakeScreenSaver.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/VideoInput.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace testmedia;
using namespace std::chrono_literals;
using mediaplayer::SavedFlag;

namespace {

// The engine hands over the time as text, or nothing while it has none, so the value is checked
// before it is converted.
bool PlayedFor(IPlayerProbe& probe, double seconds)
{
    return WaitForProperty(probe, property::kPlaybackTime, [&](const auto& v) { return v && std::stod(*v) > seconds; });
}

} // namespace

class ScreenSaverTest : public QObject {
    Q_OBJECT

    const PrivateSessionBus& bus_;
    // Created in initTestCase, once the bus is known to have an address.
    std::unique_ptr<FakeScreenSaver> saver_;
    QTemporaryDir dir_;
    std::string film_, tone_;

    // Polls, because a request travels over the bus and arrives some time after the player's
    // change. It returns as soon as the count matches, so it cannot show that a count stays put.
    bool ActiveBecomes(int n) { return WaitUntil([&] { return saver_->Active() == n; }, testmedia::kPatience); }

public:
    explicit ScreenSaverTest(const PrivateSessionBus& bus) : bus_(bus) {}

private slots:
    void initTestCase()
    {
        QVERIFY2(!bus_.Address().isEmpty(), "no dbus-daemon to start a private session bus");
        saver_ = std::make_unique<FakeScreenSaver>(bus_.Address());
        QVERIFY(saver_->Registered());
        QVERIFY(dir_.isValid());
        film_ = dir_.filePath("film.y4m").toStdString();
        tone_ = dir_.filePath("tone.wav").toStdString();
        // Thirty seconds, so that the film does not run out while a test is still watching it.
        WriteColourVideo(film_, Qt::darkCyan, 30.0);
        WriteTone(tone_, 30.0);
    }

    // Qt Test runs this before every test function and data row. Some tests end with a film still
    // playing, so the release of that inhibition is awaited first; forgetting earlier would let a
    // late UnInhibit land in the next test's list.
    void init()
    {
        QVERIFY(ActiveBecomes(0));
        saver_->Forget();
    }

    void heldWhileFilmPlaysReleasedOnPauseAndClose()
    {
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(film_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), film_));
        QVERIFY(ActiveBecomes(1));

        PressKey(player.Probe().InputTarget(), Qt::Key_Space);
        // Waiting for the pause itself first separates a key press that never arrived from an
        // inhibition that was not released.
        QVERIFY(WaitForProperty(player.Probe(), property::kPause, [](const auto& v) { return v == "yes"; }));
        QVERIFY2(ActiveBecomes(0), qPrintable(saver_->Calls().join(",")));
        PressKey(player.Probe().InputTarget(), Qt::Key_Space);
        QVERIFY(ActiveBecomes(1));

        QCOMPARE(player.Close(), S_OK);
        QVERIFY(ActiveBecomes(0));
        // The exact list also rules out repeated requests: one Inhibit for each stretch of
        // playing, one UnInhibit for each end.
        QCOMPARE(saver_->Calls(), QStringList({"Inhibit", "UnInhibit", "Inhibit", "UnInhibit"}));
    }

    void releasedWhileMinimized()
    {
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(film_), S_OK);
        QVERIFY(ActiveBecomes(1));
        // The site is a widget inside the host's window; it is that top-level window which gets
        // minimized.
        QWidget* window = player.Site()->window();
        window->showMinimized();
        QVERIFY(ActiveBecomes(0));
        window->showNormal();
        QVERIFY(ActiveBecomes(1));
    }

    // Nothing to watch, or nothing moving: the screen saver may come. The film played afterwards
    // in the same player shows the service would have been reached.
    void notHeldWithoutAFilmPlaying_data()
    {
        QTest::addColumn<std::vector<std::byte>>("state");
        QTest::addColumn<bool>("soundOnly");
        QTest::newRow("sound only") << SavedStateWith({}) << true;
        // Position 7 is the automatic start: with it false the film loads but waits for the space
        // key.
        QTest::newRow("film loaded paused") << SavedStateWith({{7, SavedFlag{false}}}) << false;
    }

    void notHeldWithoutAFilmPlaying()
    {
        QFETCH(std::vector<std::byte>, state);
        QFETCH(bool, soundOnly);
        HostedPlayer player;
        QCOMPARE(player.Start(state), S_OK);
        if (soundOnly) {
            QCOMPARE(player.Open(tone_), S_OK);
            // A full second of sound gives a wrong request time to be made before the film
            // follows.
            QVERIFY(PlayedFor(player.Probe(), 1.0));
            QCOMPARE(player.Open(film_), S_OK);
        } else {
            QCOMPARE(player.Open(film_), S_OK);
            QVERIFY(WaitForProperty(player.Probe(), property::kPath, [&](const auto& v) { return v == film_; }));
            // There is no event to wait for when nothing should happen, so a wrong request is
            // given a second to show up.
            QTest::qWait(1000);
            PressKey(player.Probe().InputTarget(), Qt::Key_Space);
        }
        QVERIFY(ActiveBecomes(1));
        // Active() would be 1 even after an earlier, wrong Inhibit that was released again. The
        // list would then read Inhibit, UnInhibit, Inhibit, so a single entry proves the first
        // part was silent.
        QCOMPARE(saver_->Calls(), QStringList{"Inhibit"});
    }

    // The program's own ways out: the window closed (status 0) and Exit (status 1).
    void releasedWhenTheProgramEnds_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::newRow("window closed") << "closeplaying" << 0;
        QTest::newRow("exit") << "exit" << 1;
    }

    void releasedWhenTheProgramEnds()
    {
        QFETCH(QString, mode);
        QFETCH(int, status);
        const ChildRun program = RunChild(PROBE, {mode, "--file", QString::fromStdString(film_)});
        QVERIFY(program.finished);
        // Without this check, a film that failed to start would look like a fault in the
        // inhibition.
        QVERIFY2(program.out.contains("playing\n"), "the film did not play");
        QCOMPARE(program.exitCode, status);
        QCOMPARE(saver_->Calls(), QStringList({"Inhibit", "UnInhibit"}));
        QCOMPARE(saver_->Active(), 0);
    }

    void silentWithoutSessionBus()
    {
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only this copy of the environment changes; the test's own process keeps its private bus.
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        // With no address set, D-Bus clients look for a socket named bus in this directory, so it
        // has to point to an empty one as well.
        env.insert("XDG_RUNTIME_DIR", runtime.path()); // no bus socket there either
        const ChildRun program =
            RunChild(PROBE, {"closeplaying", "--file", QString::fromStdString(film_)}, {.environment = env});
        QVERIFY(program.finished);
        QVERIFY2(program.out.contains("playing\n"), "the film did not play");
        QCOMPARE(program.exitCode, 0);
        const QString errors = QString::fromLocal8Bit(program.err);
        // A desktop without a session bus is no error: the program must play and end normally,
        // without a word about it on its error output.
        QVERIFY2(!errors.contains("bus", Qt::CaseInsensitive) && !errors.contains("screensaver", Qt::CaseInsensitive),
                 qPrintable(errors));
        QCOMPARE(saver_->Calls(), QStringList{});
    }
};

// Written out instead of QTEST_MAIN, because the bus must come before the application and the test
// takes it as an argument. Destruction runs in reverse, so the bus outlives both the application
// and the test that holds a reference to it.
int main(int argc, char** argv)
{
    PrivateSessionBus bus; // before the application, which connects to the session bus as it starts
    QApplication app(argc, argv);
    ScreenSaverTest test(bus);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_saver.moc"
