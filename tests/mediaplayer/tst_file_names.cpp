// Any file name the file system allows reaches the engine as that very local file:
// never read as an option, a protocol or standard input.
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/OddFileNames.h"
#include "tests/support/SavedStateBytes.h"
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <unistd.h>

using namespace testmedia;
namespace fs = std::filesystem;

// One short clip is generated once, and each case reaches it through a symbolic link with an
// awkward name, so only the name varies. A fresh player then opens the link, and the case passes
// when the engine reports playing the expected path.
class FileNamesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string base_;
    std::string video_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        base_ = dir_.path().toStdString();
        video_ = base_ + "/source.y4m";
        WriteColourVideo(video_, Qt::yellow, 2.0);
    }

    void absolutePathIsLoadedAsGiven_data()
    {
        AddOddFileNameRows(base_, 4095, NameSource::Engine);
    }

    void absolutePathIsLoadedAsGiven()
    {
        QFETCH(QByteArray, name);
        const std::string path = base_ + "/" + name.toStdString();
        // A name may itself contain slashes, so its parent directories must exist before the link.
        fs::create_directories(fs::path(path).parent_path());
        fs::create_symlink(video_, path);
        // Base, slash and name must total exactly 4095 bytes, or the long row would test a shorter
        // path.
        if (name.size() > 1000)
            QCOMPARE(path.size(), std::size_t(4095));

        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(path), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), path));
        QCOMPARE(player.Probe().Property(property::kVolume), "50.000000");
    }

    void relativePathWithProtocolIsALocalFile()
    {
        const std::string name = "rel://ative.y4m";
        fs::create_directories(fs::path(base_) / "rel:");
        fs::create_symlink(video_, fs::path(base_) / name);
        const fs::path previous = fs::current_path();
        fs::current_path(base_);
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(name), S_OK);
        // Held until the working directory is restored, since a failing QVERIFY returns at once.
        const bool played = WaitUntilPlaying(player.Probe(), "./" + name);
        fs::current_path(previous);
        QVERIFY(played);
    }
};

QTEST_MAIN(FileNamesTest)
#include "tst_file_names.moc"
