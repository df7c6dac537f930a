// The desktop's media controls reach the player through MPRIS: playerctl, the client most panels and
// media-key daemons share, on a private session bus this test starts, against the real player and
// engine. Without a session bus nothing is started to find one, and nothing is said.
#include "tests/support/EngineWait.h"
#include "tests/support/FakeScreenSaver.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/Playerctl.h"
#include "tests/support/SavedStateBytes.h"
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUuid>
#include <cmath>
#include <csignal>
#include <limits>
#include <fstream>

using namespace testmedia;
using namespace std::chrono_literals;

namespace {

constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlainName = "org.mpris.MediaPlayer2.kavrel";

std::optional<double> Number(const std::optional<std::string>& text)
{
    return text ? std::optional<double>(std::stod(*text)) : std::nullopt;
}

// Processes of this user whose environment holds `mark`: whatever a child started, even detached.
std::vector<pid_t> ProcessesMarked(const QByteArray& mark)
{
    std::vector<pid_t> found;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        if (!isPid)
            continue;
        QFile environ("/proc/" + entry + "/environ");
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(mark))
            found.push_back(pid);
    }
    return found;
}

} // namespace

// What the bus carries from the player, seen from a connection of its own, as a panel sees it.
class BusWatch : public QObject {
    Q_OBJECT

public:
    explicit BusWatch(const QString& address) : bus_(QDBusConnection::connectToBus(address, "watch"))
    {
        bus_.connect({}, kPath, "org.mpris.MediaPlayer2.Player", "Seeked", this, SLOT(OnSeeked(qlonglong)));
        bus_.connect({}, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
                     SLOT(OnChanged(QString, QVariantMap, QStringList)));
        bus_.connect("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameOwnerChanged", this,
                     SLOT(OnOwner(QString, QString, QString)));
    }
    ~BusWatch() override { QDBusConnection::disconnectFromBus("watch"); }

    // A call to the player, answered while this thread runs the player's events.
    QDBusMessage Call(const QString& interface, const QString& method, const QVariantList& arguments = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kPlainName, kPath, interface, method);
        call.setArguments(arguments);
        QDBusPendingCall pending = bus_.asyncCall(call, 10000);
        WaitUntil([&] { return pending.isFinished(); }, testmedia::kPatience);
        return pending.reply();
    }

    QVariant Get(const QString& interface, const QString& name)
    {
        const QDBusMessage reply = Call("org.freedesktop.DBus.Properties", "Get", {interface, name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    std::vector<qlonglong> seeks;  // positions announced by Seeked
    QVariantMap announced;         // the player's properties as last announced
    QStringList namesTaken;

public slots:
    void OnSeeked(qlonglong position) { seeks.push_back(position); }
    void OnChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        if (interface == "org.mpris.MediaPlayer2.Player")
            announced.insert(changed);
    }
    void OnOwner(const QString& name, const QString&, const QString& owner)
    {
        if (!owner.isEmpty() && name.startsWith(kPlainName))
            namesTaken << name;
    }

private:
    QDBusConnection bus_;
};

class MediaControlsTest : public QObject {
    Q_OBJECT

    const PrivateSessionBus& bus_;
    std::unique_ptr<BusWatch> watch_;
    QTemporaryDir dir_;
    std::string film_, taggedTone_, unrulyTone_, songWithCover_, cover_, taggedSong_;

    bool Announced(const char* name, const QVariant& value)
    {
        return WaitUntil([&] { return watch_->announced.value(name) == value; }, testmedia::kPatience);
    }

public:
    explicit MediaControlsTest(const PrivateSessionBus& bus) : bus_(bus) {}

private slots:
    void initTestCase()
    {
        QVERIFY2(!bus_.Address().isEmpty(), "no dbus-daemon to start a private session bus");
        QVERIFY2(!QStandardPaths::findExecutable("playerctl").isEmpty(), "playerctl is not installed");
        watch_ = std::make_unique<BusWatch>(bus_.Address());
        QVERIFY(dir_.isValid());
        film_ = QFile::encodeName(dir_.filePath("Вечерний фильм.y4m")).toStdString();
        WriteColourVideo(film_, Qt::darkCyan, 30.0);
        const std::string wav = dir_.filePath("plain.wav").toStdString();
        WriteTone(wav, 30.0);
        taggedTone_ = dir_.filePath("tagged.mka").toStdString();
        QVERIFY(RunFfmpeg({"-i", QString::fromStdString(wav), "-metadata", "title=Evening Tone", "-c:a", "pcm_s16le",
                           QString::fromStdString(taggedTone_)}));
        unrulyTone_ = dir_.filePath("unruly.mka").toStdString();
        const QString unruly = QString("Red\x1b[31m\nTone") + QChar(0x202E) + "enot" + QString(1200, 'x');
        QVERIFY(RunFfmpeg({"-i", QString::fromStdString(wav), "-metadata", "title=" + unruly, "-c:a", "pcm_s16le",
                           QString::fromStdString(unrulyTone_)}));
        // A song as players tag them: ID3 tags in an MP3, one of them holding an escape sequence.
        taggedSong_ = dir_.filePath("song.mp3").toStdString();
        QVERIFY(RunFfmpeg({"-i", QString::fromStdString(wav), "-metadata", "title=Evening Song", "-metadata",
                           "artist=Nina\x1b[1m Blue", "-metadata", "album=Night Sessions", "-metadata",
                           "album_artist=Various Artists", "-metadata", "track=3/12", "-c:a", "libmp3lame",
                           QString::fromStdString(taggedSong_)}));
        // A picture named after the sound file beside it: the engine shows it as the cover.
        QVERIFY(QDir(dir_.path()).mkdir("album"));
        songWithCover_ = dir_.filePath("album/song.wav").toStdString();
        cover_ = dir_.filePath("album/song.jpg").toStdString();
        WriteTone(songWithCover_, 30.0);
        QVERIFY(RunFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x64", "-frames:v", "1", QString::fromStdString(cover_)}));
    }

    // The title tag where the file has one, else the file's name; the URL carries the path's bytes.
    // The cover only where the engine shows a picture file as one. Artist, album, album artist and
    // track number where the file's tags say them, as panels show text.
    void metadata_data()
    {
        QTest::addColumn<std::string>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::string>("cover");
        QTest::addColumn<QStringList>("tags"); // artist, album, album artist, track number as playerctl prints them
        const QStringList untagged{"", "", "", ""};
        QTest::newRow("sound with a title tag") << taggedTone_ << "Evening Tone" << std::string() << untagged;
        QTest::newRow("film with a Cyrillic name") << film_ << "Вечерний фильм.y4m" << std::string() << untagged;
        QTest::newRow("sound with a cover file") << songWithCover_ << "song.wav" << cover_ << untagged;
        // What a panel shows and a log keeps: no escape sequence, no second line, no characters
        // shown out of their order, no page of text.
        QTest::newRow("sound with an unruly title") << unrulyTone_
            << QString("Red [31m Tone") + "enot" + QString(983, 'x') + QChar(0x2026) << std::string() << untagged;
        QTest::newRow("tagged song") << taggedSong_ << "Evening Song" << std::string()
            << QStringList{"Nina [1m Blue", "Night Sessions", "Various Artists", "3"};
    }

    void metadata()
    {
        QFETCH(std::string, path);
        QFETCH(QString, title);
        QFETCH(std::string, cover);
        QFETCH(QStringList, tags);
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(path), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), path));

        QVERIFY(Playerctl({"-l"}).split('\n').contains("kavrel"));
        QVERIFY(PlayerctlSays({"metadata", "xesam:title"}, title));
        const auto url = [](const std::string& file) {
            return file.empty() ? QString() : QString::fromLatin1(QUrl::fromLocalFile(QFile::decodeName(file.c_str())).toEncoded());
        };
        QCOMPARE(Playerctl({"metadata", "xesam:url"}), url(path));
        QCOMPARE(Playerctl({"metadata", "mpris:artUrl"}), url(cover));
        // In microseconds: each file lasts its 30 s, an MP3 a little more for its coder's padding.
        const auto duration = Number(player.Probe().Property(property::kDuration));
        QVERIFY(duration && std::abs(*duration - 30.0) < 0.1);
        QCOMPARE(Playerctl({"metadata", "mpris:length"}), QString::number(qlonglong(*duration * 1e6)));
        const QStringList tagKeys{"xesam:artist", "xesam:album", "xesam:albumArtist", "xesam:trackNumber"};
        for (qsizetype i = 0; i < tagKeys.size(); ++i)
            QCOMPARE(Playerctl({"metadata", tagKeys[i]}), tags[i]);
        QVERIFY(Announced("PlaybackStatus", "Playing"));
        const QVariantMap announced = qdbus_cast<QVariantMap>(watch_->announced.value("Metadata").value<QDBusArgument>());
        QCOMPARE(announced.value("xesam:title").toString(), title);
        // An object path, as the interface asks: playerctl quotes it, where it prints text bare.
        const QString track = announced.value("mpris:trackid").value<QDBusObjectPath>().path();
        QVERIFY(track.startsWith("/org/kavrel/Kavrel/Track/"));
        QCOMPARE(Playerctl({"metadata", "mpris:trackid"}), "'" + track + "'");
    }

    // Each command acts on the engine itself; the status follows and is announced.
    void commandsReachTheEngine()
    {
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(film_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), film_));
        QVERIFY(PlayerctlSays({"status"}, "Playing"));
        QVERIFY(Announced("PlaybackStatus", "Playing"));

        QVERIFY(Playerctl({"play-pause"}).isEmpty());
        QVERIFY(WaitForProperty(player.Probe(), property::kPause, [](const auto& v) { return v == "yes"; }));
        QVERIFY(PlayerctlSays({"status"}, "Paused"));
        QVERIFY(Announced("PlaybackStatus", "Paused"));
        QVERIFY(Playerctl({"play-pause"}).isEmpty());
        QVERIFY(WaitForProperty(player.Probe(), property::kPause, [](const auto& v) { return v == "no"; }));
        QVERIFY(PlayerctlSays({"status"}, "Playing"));

        watch_->seeks.clear();
        QVERIFY(Playerctl({"position", "5"}).isEmpty());
        QVERIFY(WaitForProperty(player.Probe(), property::kTimePos,
                                [](const auto& v) { return v && std::abs(std::stod(*v) - 5.0) < 1.0; }));
        QVERIFY(WaitUntil([&] { return !watch_->seeks.empty(); }, testmedia::kPatience));
        // The film plays on while the client starts: the answer lies between the engine's clock
        // read before the call and after it, however long the call took.
        const auto earliest = Number(player.Probe().Property(property::kTimePos));
        const double position = Playerctl({"position"}).toDouble();
        const auto latest = Number(player.Probe().Property(property::kTimePos));
        QVERIFY(earliest && latest);
        QVERIFY2(position >= *earliest - 0.05 && position <= *latest + 0.05,
                 qPrintable(QString("%1 not within %2 … %3").arg(position).arg(*earliest).arg(*latest)));
        QVERIFY2(std::abs(watch_->seeks.front() - 5'000'000) < 1'000'000, qPrintable(QString::number(watch_->seeks.front())));

        QVERIFY(Playerctl({"volume", "0.3"}).isEmpty());
        QVERIFY(WaitForProperty(player.Probe(), property::kVolume, [](const auto& v) { return Number(v) == 30.0; }));
        QVERIFY(Announced("Volume", 0.3));
        // Within the player's own range, whatever is asked; what is no number changes nothing.
        const QString playerName = "org.mpris.MediaPlayer2.Player";
        const auto setVolume = [&](double volume) {
            return watch_->Call("org.freedesktop.DBus.Properties", "Set",
                                {playerName, "Volume", QVariant::fromValue(QDBusVariant(volume))});
        };
        QCOMPARE(setVolume(10.0).type(), QDBusMessage::ReplyMessage);
        QVERIFY(WaitForProperty(player.Probe(), property::kVolume, [](const auto& v) { return Number(v) == 130.0; }));
        QVERIFY(Announced("Volume", 1.3));
        for (const double notANumber : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
            QCOMPARE(setVolume(notANumber).type(), QDBusMessage::ReplyMessage);
        // The player sets the engine's volume before it answers.
        QCOMPARE(Number(player.Probe().Property(property::kVolume)), std::optional<double>(130.0));

        QVERIFY(Playerctl({"stop"}).isEmpty());
        QVERIFY(WaitUntilStopped(player.Probe(), film_));
        QVERIFY(PlayerctlSays({"status"}, "Stopped"));
        QVERIFY(Announced("PlaybackStatus", "Stopped"));
        QVERIFY(player.Site()->window()->isVisible()); // the program stays
    }

    // What playerctl does not reach: the application's own properties, raising the window, the
    // speed, refusals.
    void theRestOfTheInterface()
    {
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(film_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), film_));

        const QString application = "org.mpris.MediaPlayer2";
        QCOMPARE(watch_->Get(application, "Identity"), QVariant("Kavrel"));
        QCOMPARE(watch_->Get(application, "DesktopEntry"), QVariant(KAVREL_APP_ID));
        QCOMPARE(watch_->Get(application, "CanRaise"), QVariant(true));
        QCOMPARE(watch_->Get(application, "CanQuit"), QVariant(false));
        QCOMPARE(watch_->Get(application, "HasTrackList"), QVariant(false));
        QCOMPARE(watch_->Get(application, "SupportedUriSchemes").toStringList(), QStringList());

        const QString playerInterface = "org.mpris.MediaPlayer2.Player";
        QCOMPARE(watch_->Call(playerInterface, "OpenUri", {QString::fromStdString("file://" + film_)}).type(),
                 QDBusMessage::ErrorMessage);
        QCOMPARE(watch_->Get(playerInterface, "CanSeek"), QVariant(true));
        QCOMPARE(watch_->Get(playerInterface, "CanGoNext"), QVariant(false));

        // A position for a track no longer playing is not taken.
        const QDBusObjectPath stale("/org/kavrel/Kavrel/Track/0");
        watch_->seeks.clear();
        QCOMPARE(watch_->Call(playerInterface, "SetPosition", {QVariant::fromValue(stale), qlonglong(20'000'000)}).type(),
                 QDBusMessage::ReplyMessage);
        // The engine takes queued commands before it plays on: once the clock has moved, a seek
        // to 20 s would show.
        const double before = *Number(player.Probe().Property(property::kTimePos));
        QVERIFY(WaitForProperty(player.Probe(), property::kTimePos,
                                [&](const auto& v) { return Number(v) > before + 0.5; }));
        QVERIFY(*Number(player.Probe().Property(property::kTimePos)) < before + 5.0);
        QVERIFY(watch_->seeks.empty());

        QCOMPARE(watch_->Call("org.freedesktop.DBus.Properties", "Set",
                              {playerInterface, "Rate", QVariant::fromValue(QDBusVariant(1.5))}).type(),
                 QDBusMessage::ReplyMessage);
        QVERIFY(WaitForProperty(player.Probe(), property::kSpeed, [](const auto& v) { return Number(v) == 1.5; }));
        QVERIFY(Announced("Rate", 1.5));

        QWidget* window = player.Site()->window();
        window->showMinimized();
        QVERIFY(WaitUntil([&] { return window->isMinimized(); }, testmedia::kPatience));
        QCOMPARE(watch_->Call(application, "Raise").type(), QDBusMessage::ReplyMessage);
        QVERIFY(WaitUntil([&] { return !window->isMinimized() && window->isVisible(); }, testmedia::kPatience));
    }

    // The real program as a second instance: it takes a name of its own and says nothing about it.
    void secondInstanceTakesItsOwnName()
    {
        HostedPlayer first;
        QCOMPARE(first.Start(SavedStateWith({})), S_OK);
        QCOMPARE(first.Open(film_), S_OK);
        QVERIFY(WaitUntilPlaying(first.Probe(), film_));
        watch_->namesTaken.clear();

        QProcess second;
        second.start(PROBE, {"closeplaying", "--file", QString::fromStdString(taggedTone_)});
        QVERIFY(second.waitForStarted());
        const qint64 pid = second.processId();
        QVERIFY(second.waitForFinished(60000));
        QVERIFY2(second.readAllStandardOutput().contains("playing\n"), "the second instance did not play");
        QCOMPARE(second.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(second.readAllStandardError());
        QVERIFY2(!errors.contains("bus", Qt::CaseInsensitive) && !errors.contains("mpris", Qt::CaseInsensitive),
                 qPrintable(errors));
        QVERIFY(WaitUntil([&] { return !watch_->namesTaken.isEmpty(); }, testmedia::kPatience));
        QCOMPARE(watch_->namesTaken, QStringList{QString("%1.instance%2").arg(kPlainName).arg(pid)});
        QVERIFY(Playerctl({"-l"}).split('\n').contains("kavrel"));
    }

    // With no session bus (and dbus-launch at hand to autostart one through the X server), the
    // program plays, starts no bus daemon and says nothing, with a film and with a sound file.
    void nothingWithoutSessionBus_data()
    {
        QTest::addColumn<bool>("film");
        QTest::newRow("film") << true;
        QTest::newRow("sound") << false;
    }

    void nothingWithoutSessionBus()
    {
        QFETCH(bool, film);
        QVERIFY2(!QStandardPaths::findExecutable("dbus-launch").isEmpty(), "dbus-launch is needed to tell");
        QVERIFY(!qgetenv("DISPLAY").isEmpty());
        const QByteArray mark = "KAVREL_TEST_MARK=" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        QTemporaryDir runtime;
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        env.insert("XDG_RUNTIME_DIR", runtime.path()); // no bus socket there either
        env.insert(QString(mark).section('=', 0, 0), QString(mark).section('=', 1));
        program.setProcessEnvironment(env);
        program.start(PROBE, {"closeplaying", "--file", QString::fromStdString(film ? film_ : taggedTone_)});
        QVERIFY(program.waitForFinished(60000));
        QVERIFY2(program.readAllStandardOutput().contains("playing\n"), "the file did not play");
        QCOMPARE(program.exitCode(), 0);
        const std::vector<pid_t> left = ProcessesMarked(mark);
        for (pid_t pid : left)
            kill(pid, SIGTERM); // a daemon the program started: it would outlive the test
        QVERIFY2(left.empty(), "a bus daemon was started");
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(!errors.contains("bus", Qt::CaseInsensitive) && !errors.contains("mpris", Qt::CaseInsensitive),
                 qPrintable(errors));
    }
};

int main(int argc, char** argv)
{
    PrivateSessionBus bus; // before the application, which connects to the session bus as it starts
    QApplication app(argc, argv);
    MediaControlsTest test(bus);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_media_controls.moc"
