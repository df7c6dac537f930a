// Any file name the file system allows reaches the engine as that very local file:
// never read as an option, a protocol or standard input.
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/NestedPath.h"
#include "tests/support/SavedStateBytes.h"
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <unistd.h>

using namespace testmedia;
namespace fs = std::filesystem;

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
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("cyrillic") << QByteArray("Видео файл.y4m");
        QTest::newRow("spaces") << QByteArray("  two  spaces .y4m");
        QTest::newRow("quotes") << QByteArray("it's \"quoted\" `here`.y4m");
        QTest::newRow("newline") << QByteArray("line\nbreak.y4m");
        QTest::newRow("leading dash") << QByteArray("--volume=0.y4m");
        QTest::newRow("lone dash") << QByteArray("-");
        QTest::newRow("protocol inside") << QByteArray("http://example.org/x.y4m");
        QTest::newRow("command characters") << QByteArray("a;b,c=d${path}#e.y4m");
        QTest::newRow("invalid utf-8") << QByteArray("bad\xff\x80name.y4m");
        QTest::newRow("4 KiB path") << QByteArray::fromStdString(NestedPathOfLength(dir_.path().toStdString(), 4095));
    }

    void absolutePathIsLoadedAsGiven()
    {
        QFETCH(QByteArray, name);
        const std::string path = base_ + "/" + name.toStdString();
        fs::create_directories(fs::path(path).parent_path());
        fs::create_symlink(video_, path);
        if (name.size() > 1000)
            QCOMPARE(path.size(), std::size_t(4095));

        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(path), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), path));
        QCOMPARE(player.Probe().Property("volume"), "50.000000");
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
        const bool played = WaitUntilPlaying(player.Probe(), "./" + name);
        fs::current_path(previous);
        QVERIFY(played);
    }
};

QTEST_MAIN(FileNamesTest)
#include "tst_file_names.moc"
