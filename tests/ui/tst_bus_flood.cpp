// A flood of property reads on the media controls while a film plays, against the real window and
// engine on a private session bus: a client sends hundreds of thousands of GetAll calls asking no
// answer, and the menu opens while they are answered. Answered on the GUI thread, they held the
// window for as long as they took (10^5 took some 6 s; 4 times as many outlast kFrozen). The
// longest stall is printed for bench/bus-flood.
#include "platform/com/WideText.h"
#include "tests/support/EngineWait.h"
#include "tests/support/FakeScreenSaver.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MainWindowSteps.h"
#include "tests/support/StallWatch.h"
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>

using namespace testmedia;
using namespace std::chrono_literals;

namespace {

constexpr int kCalls = 400000;
constexpr const char* kMarkPath = "/org/kavrel/test/FloodMark";

} // namespace

// Called by the flood's client after its last read, on the player's own connection, which hands it
// over after all of them: once here, every read has reached the thread that answers it.
class FloodMark : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kavrel.test.FloodMark")

public:
    std::atomic<bool> marked{false};

public slots:
    void Mark() { marked = true; }
};

class BusFloodTest : public QObject {
    Q_OBJECT

    PrivateSessionBus bus_; // before the application, which connects as it starts
    QTemporaryDir dir_;
    QThread markThread_;
    FloodMark mark_;

private slots:
    void initTestCase()
    {
        QVERIFY2(!bus_.Address().isEmpty(), "no dbus-daemon to start a private session bus");
        QVERIFY(dir_.isValid());
        const auto clip = MakeCompressedClip(dir_.filePath("film.mkv").toStdString(), 60);
        QVERIFY(clip);
        const std::string film = clip->string();
        StartMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), kPatienceMs));
        ComPtr<IPlayerProbe> probe;
        QVERIFY(SUCCEEDED(FormPlayer()->QueryControl(probe)));
        FormPlayer()->URL = WideFromBytes(film);
        QVERIFY(WaitUntilPlaying(*probe.get(), film));
        markThread_.start();
        mark_.moveToThread(&markThread_);
        QVERIFY(QDBusConnection::sessionBus().registerObject(kMarkPath, &mark_, QDBusConnection::ExportAllSlots));
        // The media controls are on the bus once the engine has started.
        QVERIFY(WaitUntil([] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.mpris.MediaPlayer2.kavrel");
        }));
    }

    void cleanupTestCase()
    {
        QDBusConnection::sessionBus().unregisterObject(kMarkPath);
        markThread_.quit();
        markThread_.wait();
    }

    void menuOpensWhileTheReadsAreAnswered()
    {
        StallWatch watch;
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start("/usr/bin/python3", {FLOOD_CLIENT, bus_.Address(), "org.mpris.MediaPlayer2.kavrel",
                                          QString::number(kCalls), kMarkPath});
        QVERIFY(WaitUntil([&] {
            return mark_.marked || (client.state() == QProcess::NotRunning && client.exitCode() != 0);
        }));
        QVERIFY2(mark_.marked, "the flood's client failed");

        // Every read is waiting where it is answered: a click queued now comes after them there.
        QMenuBar* bar = Form1->Window()->menuBar();
        QMenu* menu = bar->actions().at(0)->menu();
        QMetaObject::invokeMethod(bar, [bar] {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().at(0)).center());
        }, Qt::QueuedConnection);
        const bool opened = WaitUntil([&] {
            return QApplication::activePopupWidget() == menu;
        }, kFrozen);
        const auto stall = watch.Take();
        qInfo("longest stall: flood=%lld ms", (long long)stall.count());
        QVERIFY2(opened && stall < kFrozen, qPrintable(QString("the window stalled %1 ms").arg(stall.count())));
        client.waitForFinished(kPatienceMs);
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);
    }
};

QTEST_MAIN(BusFloodTest)

#include "tst_bus_flood.moc"
