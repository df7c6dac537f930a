// What a screen reader finds in the player and does with it: a real AT-SPI client (pyatspi, on an
// accessibility bus of the test's own, switched on as a screen reader switches it on) reads the
// hosted control in a real window, presses and sets its controls, and the real engine follows.
#include "tests/support/AccessibilityBus.h"
#include "tests/support/EngineWait.h"
#include "tests/support/FakeScreenSaver.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/VideoInput.h"
#include "tests/support/ScreenReader.h"
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace testmedia;

namespace {

constexpr const char* kTitle = "Вечерний эфир";
constexpr double kSeconds = 30.0;

// An engine property as the row expects it: a number within a frame, or the same text.
bool PropertyIs(IPlayerProbe& probe, const QString& name, const QString& expected)
{
    const auto value = probe.Property(name.toUtf8().constData());
    if (!value)
        return false;
    bool isNumber = false;
    const double number = expected.toDouble(&isNumber);
    if (isNumber)
        return std::abs(QString::fromStdString(*value).toDouble() - number) < 0.05;
    return QString::fromStdString(*value) == expected;
}

// One control as read: "checked" or "!checked" (a state there or not), or "value=N",
// "maximum=N" (a slider's, within a frame).
bool ControlReads(const QJsonObject& area, const QString& name, const QString& reads)
{
    for (const QJsonValue value : area.value("controls").toArray()) {
        const QJsonObject control = value.toObject();
        if (control.value("name").toString() != name)
            continue;
        if (reads.contains('=')) {
            const QStringList pair = reads.split('=');
            return std::abs(control.value(pair[0]).toDouble(NAN) - pair[1].toDouble()) < 0.05;
        }
        const bool absent = reads.startsWith('!');
        return control.value("states").toArray().contains(absent ? reads.mid(1) : reads) != absent;
    }
    return false;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    const AccessibilityBus& bus_;
    QTemporaryDir dir_;
    std::map<QString, std::string> files_;

public:
    explicit AccessibilityTest(const AccessibilityBus& bus) : bus_(bus) {}

private slots:
    void initTestCase()
    {
        QVERIFY2(bus_.Failure().isEmpty(), qPrintable(bus_.Failure()));
        QVERIFY(dir_.isValid());
        const QString plain = dir_.filePath("Прогулка.y4m");
        WriteColourVideo(plain.toStdString(), Qt::darkCyan, kSeconds);
        const QString titled = dir_.filePath("titled.mkv");
        QVERIFY(RunFfmpeg({"-i", plain, "-c:v", "mpeg4", "-q:v", "5", "-metadata", QString("title=") + kTitle, titled}));
        const QString broken = dir_.filePath("сломанный.mkv");
        QFile junk(broken);
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write(QByteArray(4096, 'x')) == 4096);
        files_ = {{"plain", QFile::encodeName(plain).toStdString()},
                  {"titled", QFile::encodeName(titled).toStdString()},
                  {"broken", QFile::encodeName(broken).toStdString()}};
    }

    // Each row: a file opened, then steps as a screen reader user (or the host) takes them; the
    // engine must reach the property's value, and the reader then reads the area's name, the
    // start of its description and one control.
    void readsAndOperatesThePlayer_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("steps"); // do:CONTROL, set:CONTROL:VALUE, await:PROPERTY:VALUE, close
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("reads");

        const QString pause = "do:Воспроизведение";
        QTest::newRow("opened: its title names it") << "titled" << QStringList{} << "pause" << "no" << kTitle
                                                    << "Воспроизведение, 0:" << "Воспроизведение"
                                                    << "checked";
        QTest::newRow("opened untitled: its file's name names it")
            << "plain" << QStringList{} << "pause" << "no" << "Прогулка.y4m" << "Воспроизведение, 0:" << "Позиция"
            << "maximum=30";
        QTest::newRow("Play/Pause pauses") << "titled" << QStringList{pause} << "pause" << "yes" << kTitle << "Пауза, 0:"
                                           << "Воспроизведение" << "!checked";
        QTest::newRow("Play/Pause plays again") << "titled" << QStringList{pause, "await:pause:yes", pause} << "pause"
                                                << "no" << kTitle << "Воспроизведение, 0:" << "Воспроизведение" << "checked";
        QTest::newRow("position seeks") << "titled" << QStringList{pause, "set:Позиция:12"} << "time-pos" << "12"
                                        << kTitle << "Пауза, 0:12 из 0:30" << "Позиция" << "value=12";
        QTest::newRow("position: before the start is the start; not a number is let go")
            << "titled" << QStringList{pause, "set:Позиция:12", "await:time-pos:12", "set:Позиция:-50", "set:Позиция:nan"}
            << "time-pos" << "0" << kTitle << "Пауза, 0:00 из 0:30" << "Позиция" << "value=0";
        QTest::newRow("volume sets") << "plain" << QStringList{"set:Громкость:35"} << "volume" << "35"
                                     << "Прогулка.y4m" << "Воспроизведение, 0:" << "Громкость" << "value=35";
        QTest::newRow("volume: bounded to 0..100; not a number, infinity let go")
            << "plain"
            << QStringList{"set:Громкость:1e9", "await:volume:100", "set:Громкость:-7", "set:Громкость:nan",
                           "set:Громкость:inf"}
            << "volume" << "0" << "Прогулка.y4m" << "Воспроизведение, 0:" << "Громкость" << "value=0";
        QTest::newRow("Mute mutes") << "plain" << QStringList{"do:Без звука"} << "mute" << "yes" << "Прогулка.y4m"
                                    << "Воспроизведение, 0:" << "Без звука" << "checked";
        QTest::newRow("Full screen") << "plain" << QStringList{"do:Во весь экран"} << "fullscreen" << "yes"
                                     << "Прогулка.y4m" << "Воспроизведение, 0:" << "Во весь экран" << "checked";
        // Stop keeps the file, paused at its start; Play plays it again.
        QTest::newRow("Stop stops") << "titled" << QStringList{"do:Стоп", "await:time-pos:0"} << "pause" << "yes"
                                    << kTitle << "Остановлено, 0:00 из 0:30." << "Воспроизведение" << "!checked";
        QTest::newRow("Play after Stop plays") << "titled" << QStringList{"do:Стоп", "await:time-pos:0", pause}
                                               << "pause" << "no" << kTitle << "Воспроизведение, 0:" << "Воспроизведение"
                                               << "checked";
        QTest::newRow("closed by the host") << "titled" << QStringList{"close"} << "idle-active" << "yes"
                                            << "Файл не открыт"
                                            << "Остановлено. Откройте файл: Меню → Открыть или перетащите его сюда. "
                                            << "Стоп" << "!enabled";
        QTest::newRow("a file that cannot be played") << "broken" << QStringList{} << "idle-active" << "yes"
                                                      << "Файл не открыт" << "Не удаётся воспроизвести файл: "
                                                      << "Воспроизведение" << "!checked";
    }

    void readsAndOperatesThePlayer()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, steps);
        QFETCH(QString, property);
        QFETCH(QString, expected);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, control);
        QFETCH(QString, reads);

        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QVERIFY(WaitUntil([&] { return player.Probe().EngineReady(); }));
        const std::string& path = files_.at(file);
        QCOMPARE(player.Open(path), S_OK);
        if (file == "broken") {
            QVERIFY(WaitUntil([&] { return !player.Probe().FailureShown().empty(); }));
            // The reason as the notice over the picture gives it.
            description += QString::fromStdString(player.Probe().FailureShown()).section('\n', 1) + ".";
        } else
            QVERIFY(WaitUntilPlaying(player.Probe(), path));

        for (const QString& step : steps) {
            const QStringList part = step.split(':');
            if (part[0] == "do")
                QVERIFY2(ScreenReader::Do(part[1]), qPrintable(step));
            else if (part[0] == "set")
                QVERIFY2(ScreenReader::Set(part[1], part[2].toDouble()), qPrintable(step));
            else if (part[0] == "await")
                QVERIFY2(WaitUntil([&] { return PropertyIs(player.Probe(), part[1], part[2]); }), qPrintable(step));
            else if (part[0] == "close")
                QCOMPARE(player.Close(), S_OK);
        }
        QVERIFY2(WaitUntil([&] { return PropertyIs(player.Probe(), property, expected); }),
                 qPrintable(property + " is " + QString::fromStdString(player.Probe().Property(property.toUtf8()).value_or("nothing"))));

        QJsonObject area;
        const bool read = WaitUntil([&] {
            area = ScreenReader::Area();
            return area.value("name").toString() == name && area.value("description").toString().startsWith(description)
                && ControlReads(area, control, reads);
        });
        QVERIFY2(read, QJsonDocument(area).toJson().constData());
        QCOMPARE(area.value("role").toString(), QString("panel"));
        QStringList found;
        for (const QJsonValue value : area.value("controls").toArray()) {
            const QString role = value.toObject().value("role").toString();
            found << (role == "notification" ? role : value.toObject().value("name").toString() + ": " + role);
        }
        QCOMPARE(found, QStringList({"Воспроизведение: push button", "Стоп: push button", "Позиция: slider",
                                     "Громкость: slider", "Без звука: check box", "Во весь экран: check box",
                                     "notification"}));
    }

    // What a screen reader is told without asking, in the order it happens, as the player's
    // notification shown anew with its words: the file opened with its length, the pause with the
    // position, a key's message, the file closed, the reason a file fails. The position while playing is never told by itself.
    void announcesChanges()
    {
        ScreenReader reader;
        reader.Listen();
        const auto told = [&](const QString& words) {
            const auto said = [&](const QJsonObject& event) {
                return event.value("type").toString() == "object:state-changed:showing"
                    && event.value("source").toString().startsWith(words);
            };
            const bool found = WaitUntil([&] {
                const auto events = reader.Heard();
                return std::any_of(events.begin(), events.end(), said);
            });
            if (!found)
                for (const QJsonObject& event : reader.Heard())
                    qWarning("heard %s", QJsonDocument(event).toJson(QJsonDocument::Compact).constData());
            return found;
        };
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QVERIFY(WaitUntil([&] { return player.Probe().EngineReady(); }));
        QCOMPARE(player.Open(files_.at("titled")), S_OK);
        QVERIFY(told(QString(kTitle) + ", 0:30"));

        QVERIFY(ScreenReader::Do("Воспроизведение"));
        QVERIFY(told("Пауза, 0:"));
        const auto events = reader.Heard();
        QVERIFY(std::none_of(events.begin(), events.end(), [](const QJsonObject& event) {
            return event.value("type").toString() == "object:property-change:accessible-value"
                && event.value("source").toString() == "Позиция";
        }));
        // A key's result shown over the picture is told in the same words.
        PressKey(player.Probe().InputTarget(), Qt::Key_BracketRight);
        QVERIFY(told("Скорость: 1.10"));

        QCOMPARE(player.Close(), S_OK);
        QVERIFY(told("Файл закрыт"));

        QCOMPARE(player.Open(files_.at("broken")), S_OK);
        QVERIFY(WaitUntil([&] { return !player.Probe().FailureShown().empty(); }));
        QVERIFY(told("Не удаётся воспроизвести файл: "));
    }
};

int main(int argc, char** argv)
{
    // Before the application, whose accessibility bridge asks the session bus as it starts.
    PrivateSessionBus session;
    AccessibilityBus accessibility;
    QApplication app(argc, argv);
    AccessibilityTest test(accessibility);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
