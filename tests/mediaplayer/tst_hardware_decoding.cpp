// On the OpenGL path the player asks the engine for hardware decoding (NVIDIA's where its driver
// is installed, else VA-API, whose frames the engine draws only through EGL: so EGL on X11 too, and
// the window system's display handed to the engine, X11's or Wayland's). Here, with no hardware
// decoder, the engine decodes in software and plays on, and nothing about it reaches the terminal
// the program was started from. Each case plays in a child process whose output is checked whole.
#include "platform/com/ProcessStart.h"
#include "platform/mediaplayer/control/EngineOptions.h"
#include "platform/mediaplayer/engine/DecoderDisplay.h"
#include "platform/mediaplayer/engine/EngineLog.h"
#include "platform/mediaplayer/video/GpuDevices.h"
#include "tests/support/ChildRun.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/NestedCompositor.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/SelfAsChild.h"
#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace testmedia;

Q_DECLARE_METATYPE(mediaplayer::DrawingPath)

namespace {

constexpr char kChildArgument[] = "--child-play";

using mediaplayer::DecoderChoice;
using mediaplayer::DecoderDisplay;
using mediaplayer::DrawingPath;

// The engine's own words on its hardware decoders and their interop with OpenGL.
bool AboutHardwareDecoding(const std::string& line)
{
    for (const char* topic : {"hwdec", "VA display", "VAAPI", "vaapi", "dmabuf"})
        if (line.find(topic) != std::string::npos)
            return true;
    return false;
}

// The kind of OpenGL context the video window draws with (and the render context was made with),
// as Qt's native interfaces tell it; "none" without one.
const char* ContextKind(QObject* videoTarget)
{
    auto* window = qobject_cast<QOpenGLWindow*>(videoTarget);
    QOpenGLContext* context = window ? window->context() : nullptr;
    if (!context)
        return "none";
    if (context->nativeInterface<QNativeInterface::QEGLContext>())
        return "egl";
    if (context->nativeInterface<QNativeInterface::QGLXContext>())
        return "glx";
    return "other";
}

// Which display hardware decoders are handed, and whether it is the very connection Qt draws on.
QByteArray DisplayKind()
{
    const DecoderDisplay display = mediaplayer::DisplayForDecoders();
    switch (display.kind) {
    case DecoderDisplay::Kind::X11: {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 && x11->display() == display.connection ? "x11" : "x11, not Qt's";
    }
    case DecoderDisplay::Kind::Wayland:
        return QGuiApplication::platformName() == "wayland" && display.connection ? "wayland" : "wayland, not Qt's";
    case DecoderDisplay::Kind::None:
        break;
    }
    return "none";
}

// Plays `file`; prints what the engine says of its decoding, one `name=value` a line, then what it
// logged about hardware decoding, each line as `log=...`.
int Play(int argc, char** argv)
{
    std::vector<std::string> log;
    mediaplayer::WatchEngineLog("v", [&](const std::string& line) {
        if (AboutHardwareDecoding(line))
            log.push_back(line);
    });
    RunProcessStart(); // as the program does: it chooses the OpenGL integration
    QApplication app(argc, argv);
    HostedPlayer player;
    const std::string file = argv[2];
    if (FAILED(player.Start(SavedStateWith({}))) || FAILED(player.Open(file)) || !WaitUntilPlaying(player.Probe(), file))
        return 3;
    for (const char* name : {"hwdec", "hwdec-current"})
        std::printf("%s=%s\n", name, player.Probe().Property(name).value_or("(none)").c_str());
    std::printf("path=%s\n", player.Probe().RendererName().c_str());
    std::printf("context=%s\n", ContextKind(player.Probe().InputTarget()));
    std::printf("display=%s\n", DisplayKind().constData());
    for (const std::string& line : log)
        std::printf("log=%s\n", line.c_str());
    return 0;
}

// A machine without a sound card (as this one) has ALSA and PipeWire say so on stderr as the engine
// looks for an audio output; a desktop has one.
QByteArray WithoutSoundSystemComplaints(const QByteArray& output)
{
    QByteArray rest;
    for (const QByteArray& line : output.split('\n'))
        if (!line.isEmpty() && !line.startsWith("ALSA lib ") && !line.contains(" pw.conf "))
            rest += line + '\n';
    return rest;
}


// What the engine says as it loads VA-API's interop on an EGL context: the display it opens its VA
// display on, once the driver can take frames in (EGL_EXT_image_dma_buf_import); Mesa's software
// renderer cannot, and the engine says so before it looks for a display.
void CheckVaInterop(const QByteArrayList& log, const QByteArray& display)
{
    const auto said = [&](const QByteArray& words) {
        return std::any_of(log.begin(), log.end(), [&](const QByteArray& line) { return line.contains(words); });
    };
    QVERIFY2(said("Loading hwdec driver 'vaapi'"), log.join('\n'));
    if (said("using EGL dmabuf interop")) {
        QVERIFY2(said("Trying to open a " + display + " VA display"), log.join('\n'));
        QVERIFY2(!said("Could not create a VA display"), log.join('\n'));
    } else {
        QVERIFY2(said("VAAPI hwdec only works with OpenGL or Vulkan backends"), log.join('\n'));
        qInfo("this EGL cannot take frames in; the engine stopped before opening a VA display");
    }
}

} // namespace

class HardwareDecodingTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString clip_;
    testmedia::NestedCompositor wayland_;
    bool waylandStarted_ = false;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const auto clip = MakeCompressedClip(dir_.filePath("clip.mp4").toStdString(), 2);
        if (!clip)
            QSKIP("ffmpeg is needed to make an H.264 clip");
        clip_ = QString::fromStdString(clip->string());
        waylandStarted_ = wayland_.Start();
    }

    // Every way the decision goes, whatever this machine has.
    void decoderChoice_data()
    {
        QTest::addColumn<DrawingPath>("path");
        QTest::addColumn<bool>("egl");
        QTest::addColumn<bool>("cuda");
        QTest::addColumn<bool>("renderNode");
        QTest::addColumn<QByteArray>("hwdec"); // empty: the engine's default, none
        QTest::addColumn<QByteArray>("interop");
        const auto gl = DrawingPath::OpenGL;
        const auto sw = DrawingPath::Software;
        QTest::newRow("NVIDIA, OpenGL") << gl << false << true << true << QByteArray("nvdec") << QByteArray("cuda");
        QTest::newRow("NVIDIA, in memory") << sw << false << true << true << QByteArray("vaapi-copy") << QByteArray();
        QTest::newRow("EGL") << gl << true << false << true << QByteArray("vaapi") << QByteArray("vaapi");
        QTest::newRow("EGL, no render node") << gl << true << false << false << QByteArray("vaapi") << QByteArray("vaapi");
        QTest::newRow("GLX") << gl << false << false << true << QByteArray("vaapi-copy") << QByteArray("no");
        QTest::newRow("GLX, no GPU") << gl << false << false << false << QByteArray() << QByteArray("no");
        QTest::newRow("in memory") << sw << false << false << true << QByteArray("vaapi-copy") << QByteArray();
        QTest::newRow("in memory, no GPU") << sw << false << false << false << QByteArray() << QByteArray();
    }

    void decoderChoice()
    {
        QFETCH(DrawingPath, path);
        QFETCH(bool, egl);
        QFETCH(bool, cuda);
        QFETCH(bool, renderNode);
        QFETCH(QByteArray, hwdec);
        QFETCH(QByteArray, interop);
        const DecoderChoice choice = mediaplayer::ChooseDecoder(path, egl, cuda, renderNode);
        QCOMPARE(QByteArray(choice.hwdec), hwdec);
        QCOMPARE(QByteArray(choice.interop), interop);
    }

    void playsOnEachDisplayAndPath_data()
    {
        const bool cuda = mediaplayer::CudaDriverPresent();
        const QByteArray copyBack = mediaplayer::RenderNodePresent() ? "vaapi-copy" : "no";
        const QByteArray inPlace = cuda ? "nvdec" : "vaapi";
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("userIntegration"); // QT_XCB_GL_INTEGRATION as the user set it
        QTest::addColumn<bool>("cudaStandIn"); // a libcuda.so.1 that loads, as where NVIDIA's driver is
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("hwdec");
        // On stderr: nothing, but for the stand-in, which the engine's CUDA loader finds empty.
        QTest::addColumn<QByteArray>("errors");
        const QByteArray none;
        QTest::newRow("X11, OpenGL") << false << QByteArray("opengl") << none << false << QByteArray(cuda ? "glx" : "egl")
                                     << inPlace << none;
        QTest::newRow("X11, OpenGL, GLX chosen by the user")
            << false << QByteArray("opengl") << QByteArray("xcb_glx") << false << QByteArray("glx")
            << (cuda ? inPlace : copyBack) << none;
        QTest::newRow("X11, OpenGL, NVIDIA's driver") << false << QByteArray("opengl") << none << true << QByteArray("glx")
                                                      << QByteArray("nvdec")
                                                      << QByteArray("Cannot load cuInit\n");
        QTest::newRow("X11, in memory") << false << QByteArray("software") << none << false << QByteArray("none")
                                        << copyBack << none;
        QTest::newRow("Wayland, OpenGL") << true << QByteArray("opengl") << none << false << QByteArray("egl") << inPlace
                                         << none;
        QTest::newRow("Wayland, in memory") << true << QByteArray("software") << none << false << QByteArray("none")
                                            << copyBack << none;
    }

    void playsOnEachDisplayAndPath()
    {
        QFETCH(bool, wayland);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, userIntegration);
        QFETCH(bool, cudaStandIn);
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, hwdec);
        QFETCH(QByteArray, errors);
        if (wayland && !waylandStarted_)
            QSKIP(qPrintable("no nested compositor: " + wayland_.Failure()));
        QTemporaryDir runtime; // Qt itself warns when a session has none
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        if (wayland)
            environment = wayland_.ClientEnvironment(environment);
        environment.insert("KAVREL_DRAWING_PATH", path);
        environment.remove("QT_XCB_GL_INTEGRATION");
        if (!userIntegration.isEmpty())
            environment.insert("QT_XCB_GL_INTEGRATION", userIntegration);
        if (cudaStandIn)
            environment.insert("LD_LIBRARY_PATH", STAND_IN_CUDA);
        const ChildRun child =
            RunChild(QCoreApplication::applicationFilePath(), {kChildArgument, clip_}, {.environment = environment});
        QVERIFY(child.finished);
        QCOMPARE(child.exitStatus, QProcess::NormalExit);
        QCOMPARE(WithoutSoundSystemComplaints(child.err), errors);
        QCOMPARE(child.exitCode, 0);
        QByteArrayList lines = child.out.split('\n');
        lines.removeAll(QByteArray());
        QVERIFY2(lines.size() >= 5, lines.join('\n'));
        QCOMPARE(lines[0], "hwdec=" + hwdec);
        QCOMPARE(lines[1], "hwdec-current=no");
        QCOMPARE(lines[2], "path=" + path);
        QCOMPARE(lines[3], "context=" + context);
        const QByteArray display = wayland ? "wayland" : "x11";
        QCOMPARE(lines[4], "display=" + display);
        if (hwdec == "vaapi")
            CheckVaInterop(lines.mid(5), display);
    }
};

int main(int argc, char** argv)
{
    return TestOrChildMain<HardwareDecodingTest>(argc, argv, kChildArgument, Play);
}

#include "tst_hardware_decoding.moc"
