// On the OpenGL path the player asks the engine for hardware decoding (NVIDIA's where its driver
// is installed, else VA-API). Here, with no hardware decoder, the engine decodes in software and plays
// on, and nothing about it reaches the terminal the program was started from. Each case plays in a
// child process whose output is checked whole.
#include "tests/support/ChildRun.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/SelfAsChild.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <string>

using namespace testmedia;

namespace {

constexpr char kChildArgument[] = "--child-play";

// Plays `file`; prints what the engine says of its decoding, one `name=value` a line.
int Play(int argc, char** argv)
{
    QApplication app(argc, argv);
    HostedPlayer player;
    const std::string file = argv[2];
    if (FAILED(player.Start(SavedStateWith({}))) || FAILED(player.Open(file)) || !WaitUntilPlaying(player.Probe(), file))
        return 3;
    for (const char* name : {"hwdec", "hwdec-current"})
        std::printf("%s=%s\n", name, player.Probe().Property(name).value_or("(none)").c_str());
    std::printf("path=%s\n", player.Probe().RendererName().c_str());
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

} // namespace

class HardwareDecodingTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString clip_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const auto clip = MakeCompressedClip(dir_.filePath("clip.mp4").toStdString(), 2);
        if (!clip)
            QSKIP("ffmpeg is needed to make an H.264 clip");
        clip_ = QString::fromStdString(clip->string());
    }

    void requestedAndFallingBackQuietly_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArrayList>("requested"); // either, by the machine's driver
        QTest::newRow("opengl") << QByteArray("opengl") << QByteArrayList{"vaapi", "nvdec"};
        QTest::newRow("software") << QByteArray("software") << QByteArrayList{"no"};
    }

    void requestedAndFallingBackQuietly()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArrayList, requested);
        QTemporaryDir runtime; // Qt itself warns when a session has none
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        environment.insert("KAVREL_DRAWING_PATH", path);
        const ChildRun child =
            RunChild(QCoreApplication::applicationFilePath(), {kChildArgument, clip_}, {.environment = environment});
        QVERIFY(child.finished);
        QCOMPARE(child.exitStatus, QProcess::NormalExit);
        QCOMPARE(WithoutSoundSystemComplaints(child.err), QByteArray());
        QCOMPARE(child.exitCode, 0);
        const QByteArrayList lines = child.out.split('\n');
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith("hwdec=") && requested.contains(lines[0].mid(6)), lines[0]);
        QCOMPARE(lines[1], "hwdec-current=no");
        QCOMPARE(lines[2], "path=" + path);
    }
};

int main(int argc, char** argv)
{
    return TestOrChildMain<HardwareDecodingTest>(argc, argv, kChildArgument, Play);
}

#include "tst_hardware_decoding.moc"
