// The video is drawn through OpenGL only where a GPU draws OpenGL; where the CPU does (Mesa's
// software renderers and the like) it is drawn into memory, which costs about half as much.
#include "platform/mediaplayer/video/DrawingPath.h"
#include "platform/mediaplayer/video/GpuDevices.h"
#include "tests/support/ChildRun.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace testmedia;
using mediaplayer::DrawingPath;

Q_DECLARE_METATYPE(DrawingPath)

namespace {

// What this display's OpenGL driver calls itself, read here the way any program would.
QByteArray RendererOfThisDisplay()
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const QByteArray name(reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER)));
    context.doneCurrent();
    return name;
}

// The path the player should take unforced on this machine.
DrawingPath PathForThisMachine()
{
    return mediaplayer::GpuDevicePresent() ? mediaplayer::PathForRenderer(RendererOfThisDisplay().toStdString())
                                           : DrawingPath::Software;
}

// Processes that keep one core busy at this process's priority, as a build does on a user's machine.
class BusyCore {
public:
    BusyCore(int cpu, int processes)
    {
        for (int i = 0; i < processes; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                cpu_set_t set;
                CPU_ZERO(&set);
                CPU_SET(cpu, &set);
                if (sched_setaffinity(0, sizeof set, &set) != 0)
                    _exit(1);
                volatile unsigned turns = 0;
                for (;;)
                    turns = turns + 1;
            }
            if (pid > 0)
                pids_.push_back(pid);
        }
    }
    ~BusyCore()
    {
        for (const pid_t pid : pids_)
            kill(pid, SIGKILL);
        for (const pid_t pid : pids_)
            waitpid(pid, nullptr, 0);
    }

    // How many are still busy.
    int Busy() const
    {
        int busy = 0;
        for (const pid_t pid : pids_)
            busy += waitpid(pid, nullptr, WNOHANG) == 0;
        return busy;
    }

private:
    std::vector<pid_t> pids_;
};

// The last core this process may run on.
int SomeCore()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    int core = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            core = cpu;
    return core;
}

} // namespace

class DrawingPathTest : public QObject {
    Q_OBJECT

private slots:
    void pathForRenderer_data()
    {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<DrawingPath>("expected");
        const auto software = DrawingPath::Software;
        const auto opengl = DrawingPath::OpenGL;
        QTest::newRow("Mesa llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << software;
        QTest::newRow("Mesa llvmpipe, older") << QByteArray("Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)") << software;
        QTest::newRow("Mesa softpipe") << QByteArray("softpipe") << software;
        QTest::newRow("Mesa swrast") << QByteArray("Software Rasterizer") << software;
        QTest::newRow("zink on lavapipe")
            << QByteArray("zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))") << software;
        QTest::newRow("WSL without a GPU") << QByteArray("D3D12 (Microsoft Basic Render Driver)") << software;
        QTest::newRow("SwiftShader")
            << QByteArray("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
                          "SwiftShader driver-5.0.0)") << software;
        QTest::newRow("no OpenGL") << QByteArray() << software;
        QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << opengl;
        QTest::newRow("Intel, older Mesa") << QByteArray("Mesa DRI Intel(R) HD Graphics 520 (Skylake GT2)") << opengl;
        QTest::newRow("AMD, naming its LLVM")
            << QByteArray("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)") << opengl;
        QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2") << opengl;
        QTest::newRow("VMware guest, host GPU") << QByteArray("SVGA3D; build: RELEASE;  LLVM;") << opengl;
        QTest::newRow("virtio guest, host GPU") << QByteArray("virgl (Mesa Intel(R) UHD Graphics 620 (KBL GT2))") << opengl;
        QTest::newRow("Raspberry Pi") << QByteArray("V3D 4.2") << opengl;
    }

    void pathForRenderer()
    {
        QFETCH(QByteArray, renderer);
        QFETCH(DrawingPath, expected);
        QCOMPARE(mediaplayer::PathForRenderer(renderer.toStdString()), expected);
    }

    // Device files as the kernel names them, made as plain files in a stand-in for /dev: any GPU,
    // and a render node (what a VA-API decoder opens).
    void gpuDevicePresent_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("renderNode");
        QTest::newRow("nothing") << QStringList() << false << false;
        QTest::newRow("empty dri folder") << QStringList{"dri/"} << false << false;
        QTest::newRow("dri links only") << QStringList{"dri/by-path/"} << false << false;
        QTest::newRow("card") << QStringList{"dri/card0"} << true << false;
        QTest::newRow("render node") << QStringList{"dri/renderD128"} << true << true;
        QTest::newRow("card and render node") << QStringList{"dri/card1", "dri/renderD129"} << true << true;
        QTest::newRow("NVIDIA") << QStringList{"nvidia0", "nvidiactl"} << true << false;
        QTest::newRow("WSL") << QStringList{"dxg"} << true << false;
        QTest::newRow("other devices") << QStringList{"null", "fb0", "video0", "snd/"} << false << false;
    }

    void gpuDevicePresent()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, present);
        QFETCH(bool, renderNode);
        QTemporaryDir devices;
        for (const QString& file : files) {
            QVERIFY(QDir(devices.path()).mkpath(QFileInfo(devices.filePath(file)).path()));
            if (!file.endsWith('/')) {
                QFile device(devices.filePath(file));
                QVERIFY(device.open(QIODevice::WriteOnly));
            }
        }
        QCOMPARE(mediaplayer::GpuDevicePresent(devices.path().toStdString()), present);
        QCOMPARE(mediaplayer::RenderNodePresent(devices.path().toStdString()), renderNode);
    }

    // With no path forced, the player takes the one this machine calls for, and plays.
    void playerTakesThePathOfThisMachine()
    {
        QVERIFY(qEnvironmentVariableIsEmpty("KAVREL_DRAWING_PATH"));
        const DrawingPath expected = PathForThisMachine();
        QTemporaryDir dir;
        const std::string video = dir.filePath("path.y4m").toStdString();
        WriteColourVideo(video, Qt::blue, 2.0);

        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(video), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), video));
        QCOMPARE(player.Probe().RendererName(), std::string(mediaplayer::PathName(expected)));
        QVERIFY(WaitUntil([&] { return !player.Probe().Frame().isNull(); }));
    }

    // The program reads the renderer in a child process: the OpenGL driver is loaded into the program
    // only to draw through it, and a driver that crashes, hangs or spins leaves it drawing without
    // OpenGL. Forced onto OpenGL, the renderer is read also on a machine without a GPU. The reader
    // runs at a low priority: pinned to one core with two busy processes, it gets about a twentieth
    // of it and a slow driver's answer takes seconds. Slow is not hung.
    void programReadsTheRendererApart_data()
    {
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QString>("driver"); // a stand-in for this display's driver, or none
        QTest::addColumn<DrawingPath>("expected");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("busy"); // busy processes pinned to the program's one core
        const auto software = DrawingPath::Software;
        QTest::newRow("this machine") << QString() << QString() << PathForThisMachine() << QString() << 0;
        QTest::newRow("forced, this display's driver") << "opengl" << QString() << DrawingPath::OpenGL << QString() << 0;
        QTest::newRow("forced, this display's driver, busy core")
            << "opengl" << QString() << DrawingPath::OpenGL << QString() << 2;
        QTest::newRow("forced, slow driver, busy core") << "opengl" << "slow" << DrawingPath::OpenGL << QString() << 2;
        QTest::newRow("forced, driver crashes") << "opengl" << "crash" << software << "ended with signal 11" << 0;
        QTest::newRow("forced, driver crashes, busy core") << "opengl" << "crash" << software << "ended with signal 11" << 2;
        QTest::newRow("forced, driver hangs") << "opengl" << "hang" << software << "gave no name and did nothing for" << 0;
        QTest::newRow("forced, driver hangs, busy core")
            << "opengl" << "hang" << software << "gave no name and did nothing for" << 2;
        // Not pinned: beside busy processes its CPU time would take a minute to run out.
        QTest::newRow("forced, driver spins") << "opengl" << "spin" << software << "ms of CPU time" << 0;
    }

    void programReadsTheRendererApart()
    {
        QFETCH(QString, forced);
        QFETCH(QString, driver);
        QFETCH(DrawingPath, expected);
        QFETCH(QString, warning);
        QFETCH(int, busy);
        QVERIFY(qEnvironmentVariableIsEmpty("KAVREL_DRAWING_PATH"));
        // Qt 6.4's Wayland client loads the OpenGL driver into the program itself as the window is
        // first shown (for its decorations), whatever the path: the driver's faults are then the
        // program's, and drawing without OpenGL carries a driver too.
        if (QGuiApplication::platformName() == "wayland" && ((!driver.isEmpty() && driver != "slow") || expected == DrawingPath::Software))
            QSKIP("on Wayland the toolkit loads the OpenGL driver into the program at the first show");
        QTemporaryDir dir;
        const QString video = dir.filePath("apart.y4m");
        WriteColourVideo(video.toStdString(), Qt::green, 2.0);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!forced.isEmpty())
            env.insert("KAVREL_DRAWING_PATH", forced);
        if (!driver.isEmpty())
            env.insert("LIBGL_DRIVERS_PATH", BROKEN_DRIVERS + driver);
        const int core = SomeCore();
        const BusyCore load(core, busy);
        const QStringList probe{PROBE, "drawing", "--file", video};
        // A spinning driver is given up after some seconds of CPU time, however long a busy machine
        // takes to give them.
        const ChildOptions options{.environment = env, .deadline = driver == "spin" ? 2 * kPatience : kPatience};
        const ChildRun program = busy ? RunChild("taskset", QStringList{"--cpu-list", QString::number(core)} + probe, options)
                                      : RunChild(probe[0], probe.mid(1), options);
        QCOMPARE(load.Busy(), busy);
        QVERIFY(program.finished);
        const QString output = QString::fromLocal8Bit(program.out);
        const QString errors = QString::fromLocal8Bit(program.err);
        QVERIFY2(output.contains("playing\n"), qPrintable(output + errors));
        const auto report = QRegularExpression("drawing path=(\\S+) driver=(\\S+) children=(\\S+)\n").match(output);
        QVERIFY2(report.hasMatch(), qPrintable(output));
        QCOMPARE(report.captured(1), QString(mediaplayer::PathName(expected)));
        // Drawing without OpenGL needs no driver in the program; drawing through it has loaded one.
        QCOMPARE(report.captured(2) == "none", expected == DrawingPath::Software);
        QCOMPARE(report.captured(3), QString("none")); // the probe is reaped
        QVERIFY2(warning.isEmpty() ? !errors.contains("OpenGL renderer") : errors.contains(warning), qPrintable(errors));
        QCOMPARE(program.exitCode, 0);
    }
};

QTEST_MAIN(DrawingPathTest)
#include "tst_drawing_path.moc"
