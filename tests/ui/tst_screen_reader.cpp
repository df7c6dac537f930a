// The real window as the Orca screen reader speaks it: Orca runs for this test (its own buses,
// speech, window manager), the keys are pressed on the X server as a keyboard presses them, and
// what a user would hear is what Orca logs as spoken.
#include "tests/support/GeneratedMedia.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/OrcaSession.h"
#include "tests/support/Patience.h"
#include "tests/support/XServerKeys.h"
#include "ui/Unit1.h"
#include <QtTest>

using testmedia::OrcaSession;

namespace {

const QString kOpen = "open:"; // a step, not a key: the file of that name opened through the menu
const QString kTitle = "Тестовый фильм";

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

    OrcaSession& orca_;
    QTemporaryDir dir_;

    // A key, or a step; false once it fails.
    bool Do(const QString& step)
    {
        if (!step.startsWith(kOpen))
            return testmedia::PressOnXServer(step);
        Open(dir_.filePath(step.mid(kOpen.size())));
        return !QTest::currentTestFailed();
    }

    // Open from the menu, then the dialog answered once Orca has said where it is, as a user waits
    // to hear it: the path goes in as pasted, Enter by the keyboard.
    void Open(const QString& path)
    {
        AnswerFileDialog(
            [&] {
                orca_.Mark();
                testmedia::ChooseOpen();
            },
            [&](QFileDialog* dialog) {
                QVERIFY2(orca_.WaitToSpeak("File name"), qPrintable(orca_.Spoken().join(" | ")));
                TypeName(dialog, path);
                orca_.Mark();
                QVERIFY(testmedia::PressOnXServer("Return"));
                QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), testmedia::kPatienceMs);
            });
    }

public:
    explicit ScreenReaderTest(OrcaSession& orca) : orca_(orca) {}

private slots:
    void initTestCase()
    {
        QVERIFY2(orca_.Failure().isEmpty(), qPrintable(orca_.Failure()));
        QVERIFY(dir_.isValid());
        const QString plain = dir_.filePath("plain.y4m");
        testmedia::WriteColourVideo(plain.toStdString(), Qt::darkCyan, 30.0);
        QVERIFY(testmedia::RunFfmpeg({"-i", plain, "-c:v", "mpeg4", "-q:v", "5", "-metadata",
                                      QString("title=") + kTitle, dir_.filePath("film.mkv")}));
        QFile broken(dir_.filePath("сломанный.mkv"));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write(QByteArray(4096, 'x')) == 4096);
        orca_.Mark(); // what is heard from here on is the window's
        testmedia::StartMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), testmedia::kPatienceMs));
        // As the window manager activates a new window: Orca speaks only for the active one.
        QVERIFY(QTest::qWaitForWindowActive(Form1->Window(), testmedia::kPatienceMs));
    }

    // As the program ends: the forms go before the toolkit they live in.
    void cleanupTestCase() { DoneApplication(); }

    // One session, row after row, as a user goes on: rows without keys hear what Orca said as the
    // window appeared; each other row hears what was said after its keys.
    void speaks_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("words");
        QTest::newRow("the window at start") << QStringList{} << "Kavrel";
        QTest::newRow("the player at start") << QStringList{} << "Файл не открыт";
        QTest::newRow("how to open a file") << QStringList{} << "Откройте файл: Меню → Открыть";
        QTest::newRow("where am I") << QStringList{"KP_Enter"} << "Файл не открыт";
        QTest::newRow("a file opened: its title and length") << QStringList{"open:film.mkv"} << QString(kTitle) + ", 0:30";
        QTest::newRow("where am I after the dialog") << QStringList{"KP_Enter"} << kTitle;
        QTest::newRow("Space pauses, with the position") << QStringList{"space"} << "Пауза, 0:";
        QTest::newRow("Space plays") << QStringList{"space"} << "Воспроизведение, 0:";
        QTest::newRow("Right: where it landed") << QStringList{"space", "Right"} << " из 0:30";
        QTest::newRow("held Down: one report, where it ended") << QStringList{"Down", "Down", "Down"} << "0:00 из 0:30";
        QTest::newRow("9: the volume") << QStringList{"9"} << "Громкость 48";
        QTest::newRow("m: mute") << QStringList{"m"} << "Без звука";
        QTest::newRow("m again") << QStringList{"m"} << "Звук включён";
        QTest::newRow("]: faster, as the picture says") << QStringList{"bracketright"} << "Скорость: 1.10";
        QTest::newRow("Backspace: the normal speed") << QStringList{"BackSpace"} << "Скорость: 1.00";
        QTest::newRow("f: full screen") << QStringList{"f"} << "Во весь экран";
        QTest::newRow("Esc leaves it") << QStringList{"Escape"} << "В окне";
        QTest::newRow("where am I after full screen") << QStringList{"KP_Enter"} << kTitle;
        QTest::newRow("the menu and back: no trap") << QStringList{"F10", "Escape", "m"} << "Без звука";
        QTest::newRow("Tab reaches Play") << QStringList{"m", "Tab"} << "Воспроизведение";
        QTest::newRow("Tab reaches Stop") << QStringList{"Tab"} << "Стоп";
        QTest::newRow("Enter on Stop stops") << QStringList{"Return"} << "Остановлено";
        QTest::newRow("Shift+Tab back to Play") << QStringList{"shift+Tab"} << "Воспроизведение";
        QTest::newRow("Space on Play plays from the start") << QStringList{"space"} << "Воспроизведение, 0:0";
        QTest::newRow("Esc back to the player") << QStringList{"Escape"} << kTitle;
        QTest::newRow("q stops") << QStringList{"q"} << "Остановлено";
        QTest::newRow("the end of the file") << QStringList{"space", "Up"} << "Конец файла";
        QTest::newRow("a file that cannot be played") << QStringList{"open:сломанный.mkv"} << "Не удаётся воспроизвести файл";
    }

    void speaks()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, words);
        if (!keys.isEmpty())
            orca_.Mark();
        for (const QString& step : keys)
            QVERIFY2(Do(step), qPrintable("cannot do " + step));
        QVERIFY2(orca_.WaitToSpeak(words),
                 qPrintable(QString("Orca said: %1 %2").arg(orca_.Spoken().join(" | "), orca_.Failure())));
        // A held key: Orca speaks in order, so what the player told on the way came before.
        if (QString(QTest::currentDataTag()).startsWith("held")) {
            const QStringList told = orca_.Spoken().filter(" из ");
            QVERIFY2(told.size() == 1, qPrintable("told on the way: " + told.join(" | ")));
        }
    }
};

int main(int argc, char** argv)
{
    OrcaSession orca; // before the application, whose accessibility bridge asks as it starts
    QApplication app(argc, argv);
    ScreenReaderTest test(orca);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_reader.moc"
