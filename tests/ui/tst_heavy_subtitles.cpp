// What lies beside a film, or is dropped on it, never takes the window or the memory: a subtitle
// with tens of thousands of lines on screen at once, or tens of megabytes of them. Each case runs the real window in a
// child process with the film playing: a menu must open and Exit must end it, and the child's peak
// memory must stay within kMostAbove of the same film played bare.
#include "platform/com/WideText.h"
#include "tests/support/ChildRun.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/SelfAsChild.h"
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>
#include <cstdio>
#include <fstream>

using namespace testmedia;

namespace {

constexpr char kChildArgument[] = "--child-heavy-subtitles";
constexpr char kDropVariable[] = "KAVREL_TEST_DROP"; // a subtitle the child drops on the playing film
constexpr long long kMostAboveKiB = 200 << 10;

// The peak and present memory of this process, in KiB, from the kernel's account.
long long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::strlen(field) + 1));
    return -1;
}

void Say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void DropOn(QWidget* target, const std::string& file)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(file)))});
    QWindow* window = target->window()->windowHandle();
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QWindowSystemInterface::handleDrag(window, &data, at, offered, Qt::LeftButton, {});
    QWindowSystemInterface::handleDrag(window, &data, at + QPoint(1, 1), offered, Qt::LeftButton, {});
    QWindowSystemInterface::handleDrop(window, &data, at + QPoint(1, 1), offered, Qt::LeftButton, {});
}

// The window plays argv[2] (and takes the subtitle drop asked for), shows what became of the
// subtitles for a second of playback, opens the first menu with a click, then chooses Exit.
int PlayThenExit(int argc, char** argv)
{
    QApplication app(argc, argv);
    StartMainWindow();
    ComPtr<IPlayerProbe> probe;
    if (!QTest::qWaitForWindowExposed(Form1->Window(), kPatienceMs) || FAILED(FormPlayer()->QueryControl(probe))
        || !WaitUntil([&] { return probe->EngineReady(); }))
        return 3;
    const std::string film = argv[2];
    FormPlayer()->URL = WideFromBytes(film);
    if (!WaitUntilPlaying(*probe.get(), film))
        return 4;
    if (const QByteArray drop = qgetenv(kDropVariable); !drop.isEmpty()) {
        DropOn(probe->VideoWidget(), drop.toStdString());
        WaitUntil([&] { return !probe->SubtitleRefused().empty() || probe->Property(property::kSubtitleFile); });
    }
    const double at = std::stod(probe->Property(property::kPlaybackTime).value_or("0"));
    WaitForProperty(*probe.get(), property::kPlaybackTime, [&](const auto& v) { return v && std::stod(*v) > at + 1; });
    Say("subtitle: " + QString::fromStdString(probe->Property(property::kSubtitleFile).value_or("")));
    Say("refused: " + QString::fromStdString(probe->SubtitleRefused()).replace('\n', ' '));

    QMenuBar* bar = Form1->Window()->findChild<QMenuBar*>();
    QMenu* menu = bar->actions().value(0)->menu();
    QElapsedTimer clicked;
    clicked.start();
    // Queued as the window system queues a click, so it waits for whatever holds the GUI thread.
    QWindow* window = Form1->Window()->windowHandle();
    const QPoint onMenu = bar->mapTo(bar->window(), bar->actionGeometry(bar->actions().value(0)).center());
    for (const Qt::MouseButtons buttons : {Qt::MouseButtons(Qt::LeftButton), Qt::MouseButtons()})
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, onMenu, window->mapToGlobal(onMenu), buttons, Qt::LeftButton,
            buttons ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease);
    if (!WaitUntil([&] { return menu->isVisible(); }))
        return 5;
    Say(QString("menu opened in %1 ms").arg(clicked.elapsed()));
    Say(QString("peak %1 KiB").arg(StatusKiB("VmHWM")));
    QTimer::singleShot(0, [] { ChooseExit(); }); // served by the event loop, as a click on it is
    return app.exec();
}

struct Outcome {
    bool ended = false;
    long long peakKiB = -1;
    QString subtitle, refused;
};

Outcome Run(const std::string& film, const std::string& drop = {})
{
    ChildOptions options{.channels = QProcess::ForwardedErrorChannel};
    options.environment.insert(kDropVariable, QString::fromStdString(drop));
    const ChildRun child = RunChild(QCoreApplication::applicationFilePath(), {kChildArgument, QString::fromStdString(film)}, options);
    Outcome outcome;
    outcome.ended = child.finished && child.exitStatus == QProcess::NormalExit && child.exitCode == 1;
    for (const QString& line : child.Lines()) {
        qInfo("%s", qPrintable(line));
        if (line.startsWith("peak "))
            outcome.peakKiB = line.section(' ', 1, 1).toLongLong();
        else if (line.startsWith("subtitle: "))
            outcome.subtitle = line.mid(10);
        else if (line.startsWith("refused: "))
            outcome.refused = line.mid(9);
    }
    if (!outcome.ended)
        qWarning("the child ended with %d (finished: %d)", child.exitCode, child.finished);
    return outcome;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(bytes), bytes.size());
}

// An ASS script of `lines` events, each shown for the whole first minute.
QByteArray LinesAtOnce(int lines)
{
    QByteArray script = "[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n\n[V4+ Styles]\n"
                        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
                        "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
                        "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                        "Style: Default,Sans,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0\n\n"
                        "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
    for (int i = 0; i < lines; ++i)
        script += "Dialogue: 0,0:00:00.00,0:01:00.00,Default,,0,0,0,,Line " + QByteArray::number(i) + " of many\n";
    return script;
}

// SubRip of short lines one after another, 100 ms each, up to `bytes`.
QByteArray SubRipOf(qsizetype bytes)
{
    QByteArray text;
    for (int i = 0; text.size() < bytes; ++i) {
        const auto time = [](int ms) {
            return QString::asprintf("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000).toLatin1();
        };
        text += QByteArray::number(i + 1) + "\n" + time(i * 100) + " --> " + time(i * 100 + 90) + "\nAn ordinary line, number "
                + QByteArray::number(i) + "\n\n";
    }
    return text;
}

} // namespace

class HeavySubtitlesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    long long barePeakKiB_ = 0;

    std::string Path(const QString& name) const { return QFile::encodeName(dir_.filePath(name)).toStdString(); }

    std::string Film(const QString& name)
    {
        const std::string film = Path(name);
        WriteColourVideo(film, Qt::darkCyan, 30.0);
        return film;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const Outcome bare = Run(Film("bare.y4m"));
        QVERIFY(bare.ended);
        QVERIFY(bare.peakKiB > 0);
        barePeakKiB_ = bare.peakKiB;
    }

    // The heavy subtitle is refused with its notice, an ordinary one beside it still shown.
    void subtitlesNeverTakeTheWindow_data()
    {
        QTest::addColumn<QString>("film");       // its name in the folder
        QTest::addColumn<QString>("beside");     // a subtitle file beside it, "" for none
        QTest::addColumn<QByteArray>("content"); // of that file
        QTest::addColumn<bool>("dropped");       // dropped on the playing film instead
        QTest::addColumn<bool>("ordinaryBeside"); // film.en.srt, of one line, lies beside it too
        const QByteArray many = LinesAtOnce(20000);
        QTest::newRow("20 000 lines at once, beside") << "many.y4m" << "many.ass" << many << false << true;
        QTest::newRow("20 000 lines at once, dropped") << "dropped.y4m" << "dropped extra.ass" << many << true << false;
        QTest::newRow("40 MiB of SubRip, beside") << "long.y4m" << "long.srt" << SubRipOf(40 << 20) << false << false;
    }

    void subtitlesNeverTakeTheWindow()
    {
        QFETCH(QString, film);
        QFETCH(QString, beside);
        QFETCH(QByteArray, content);
        QFETCH(bool, dropped);
        QFETCH(bool, ordinaryBeside);
        const std::string path = Film(film);
        QVERIFY(!path.empty());
        WriteFile(dir_.filePath(beside), content);
        const QString stem = QFileInfo(film).completeBaseName();
        if (ordinaryBeside)
            WriteFile(dir_.filePath(stem + ".en.srt"), "1\n00:00:00,000 --> 00:01:00,000\nOrdinary words\n");
        if (dropped)
            QVERIFY(QFile::rename(dir_.filePath(beside), dir_.filePath("elsewhere " + beside)));
        const std::string heavy = Path(dropped ? "elsewhere " + beside : beside);

        const Outcome run = Run(path, dropped ? heavy : std::string());
        QVERIFY2(run.ended, "a menu did not open, or Exit was not served");
        QVERIFY2(run.peakKiB - barePeakKiB_ <= kMostAboveKiB,
                 qPrintable(QString("%1 KiB at the peak, %2 KiB bare").arg(run.peakKiB).arg(barePeakKiB_)));
        QVERIFY2(run.refused.startsWith("Субтитры не показаны: " + QFileInfo(QString::fromStdString(heavy)).fileName()),
                 qPrintable(run.refused));
        QCOMPARE(run.subtitle, ordinaryBeside ? QString::fromStdString(Path(stem + ".en.srt")) : QString());
    }
};

int main(int argc, char** argv)
{
    return TestOrChildMain<HeavySubtitlesTest>(argc, argv, kChildArgument, PlayThenExit);
}

#include "tst_heavy_subtitles.moc"
