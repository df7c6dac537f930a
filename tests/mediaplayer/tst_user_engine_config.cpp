// A user's own engine configuration is never read: neither its settings file nor its scripts, from
// the user's configuration folder or the one MPV_HOME names. Each holds a settings file that sets the volume to
// 13 and a script that writes a marker file; a bare engine, given only what configuration to read,
// shows both take effect, the player shows neither.
#include "tests/support/BareEngine.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

using namespace testmedia;
namespace fs = std::filesystem;

namespace {

// The engine reads HOME and XDG_CONFIG_HOME once a process, so both are set before anything starts;
// MPV_HOME it reads each time a core starts.
QTemporaryDir* home = nullptr;

void WriteConfiguration(const fs::path& folder, const fs::path& marker)
{
    fs::create_directories(folder / "scripts");
    std::ofstream(folder / "mpv.conf") << "volume=13\n";
    std::ofstream(folder / "scripts" / "marker.lua")
        << "local f = io.open(\"" << marker.string() << "\", \"w\")\nf:write(\"loaded\")\nf:close()\n";
}

} // namespace

class UserEngineConfigTest : public QObject {
    Q_OBJECT

private slots:
    void neitherSettingsNorScriptsAreLoaded_data()
    {
        QTest::addColumn<QString>("mpvHome"); // empty: unset
        QTest::newRow("XDG_CONFIG_HOME/mpv") << "";
        QTest::newRow("MPV_HOME") << "mpv-home";
    }

    void neitherSettingsNorScriptsAreLoaded()
    {
        QFETCH(QString, mpvHome);
        const fs::path base = home->path().toStdString();
        const fs::path folder = mpvHome.isEmpty() ? base / "config" / "mpv" : base / mpvHome.toStdString();
        const fs::path marker = base / "marker";
        WriteConfiguration(folder, marker);
        if (mpvHome.isEmpty())
            qunsetenv("MPV_HOME");
        else
            qputenv("MPV_HOME", QByteArray::fromStdString(folder.string()));
        QTemporaryDir media;
        QVERIFY(media.isValid());
        const std::string video = media.filePath("blue.y4m").toStdString();
        WriteColourVideo(video, Qt::blue);

        {
            // The engine's own way: configuration on, scripts on.
            const auto engine = StartBareEngine({{property::kConfig, "yes"}});
            QVERIFY(engine);
            const auto volume = engine->Property(property::kVolume);
            const bool ran = WaitUntil([&] { return fs::exists(marker); });
            engine->Shutdown();
            QCOMPARE(volume, std::optional<std::string>("13.000000"));
            QVERIFY2(ran, "the fixture's script did not run in a plain engine");
            fs::remove(marker);
        }

        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(video), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), video));
        QCOMPARE(player.Probe().Property(property::kVolume), "50.000000"); // the saved state's, not the file's
        QVERIFY(!fs::exists(marker));
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    home = &dir;
    qputenv("HOME", dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", (dir.path() + "/none").toLocal8Bit());
    QApplication app(argc, argv);
    UserEngineConfigTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_user_engine_config.moc"
