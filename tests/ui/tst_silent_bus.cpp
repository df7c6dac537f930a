// A session bus that does not answer, or answers a flood of calls, against the real window and
// engine: its daemon stopped (SIGSTOP, as a hung one) before the program starts and while it plays.
#include "tests/support/EngineWait.h"
#include "tests/support/FakeScreenSaver.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/Patience.h"
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace testmedia;

namespace {

QProcessEnvironment OnBus(const PrivateSessionBus& bus)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    return env;
}

bool ReadLineSaying(QProcess& process, const QByteArray& line, QByteArray& seen)
{
    return WaitUntil([&] {
        seen += process.readAllStandardOutput();
        return seen.contains(line + "\n") || process.state() == QProcess::NotRunning;
    }, kPatienceForThisBuild) && seen.contains(line + "\n");
}

} // namespace

class SilentBusTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString film_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        film_ = dir_.filePath("film.y4m");
        WriteColourVideo(film_.toStdString(), Qt::darkCyan, 30.0);
    }

    // The toolkit waited for the bus's first answer with no end: no window. Now the bus is taken for
    // none: the window shows, the film plays, and the one line says why there are no media controls.
    void stoppedBeforeStart()
    {
        PrivateSessionBus bus(PrivateSessionBus::For::Children);
        QVERIFY2(!bus.Address().isEmpty(), "no dbus-daemon to start a private session bus");
        bus.Stop();
        QProcess program;
        program.setProcessEnvironment(OnBus(bus));
        program.start(PROBE, {"closeplaying", "--file", film_});
        QVERIFY(program.waitForFinished(int(kPatienceForThisBuild.count())));
        const QByteArray out = program.readAllStandardOutput();
        QVERIFY2(out.contains("window maximized=") && out.contains("playing\n"), out.constData());
        QCOMPARE(program.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.contains("the session bus does not answer: no media controls"), qPrintable(errors));
    }

    // The bus stops answering while a film plays, the screen saver held through it: closing the window
    // ends the program. Waiting for the bus's answers held it the bus's 25 s timeout, past kFrozen.
    void stoppedWhilePlaying()
    {
        PrivateSessionBus bus(PrivateSessionBus::For::Children);
        QVERIFY2(!bus.Address().isEmpty(), "no dbus-daemon to start a private session bus");
        FakeScreenSaver saver(bus.Address());
        QVERIFY(saver.Registered());
        QProcess program;
        program.setProcessEnvironment(OnBus(bus));
        program.start(PROBE, {"closeonword", "--file", film_});
        QByteArray out;
        QVERIFY2(ReadLineSaying(program, "playing", out), out.constData());
        QVERIFY(WaitUntil([&] { return saver.Active() == 1; }, kPatience));
        bus.Stop();
        program.write("close\n");
        const bool ended = program.waitForFinished(int(kFrozen.count()));
        bus.Resume();
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, "the program outlived its window, waiting for the bus");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(SilentBusTest)

#include "tst_silent_bus.moc"
