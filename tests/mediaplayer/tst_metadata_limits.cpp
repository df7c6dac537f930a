// What a file says about itself reaches the controller, which draws it at a cost that grows faster
// than its length: more chapters than a bar can show are thinned as the file opens, so a film
// listing 10 000 leaves a paused player idle (it kept most of a core busy), and a 64 KiB title is
// cut (it cost five times the film's CPU; bench/playback-cpu's figures).
#include "platform/mediaplayer/control/MetadataLimits.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "platform/mediaplayer/desktop/DesktopText.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/QuietSecond.h"
#include <QTemporaryDir>
#include <QTest>

using namespace testmedia;
using mediaplayer::Chapter;
using mediaplayer::SavedFlag;

namespace {

std::vector<Chapter> Numbered(int count)
{
    std::vector<Chapter> chapters;
    for (int i = 0; i < count; ++i)
        chapters.push_back({.time = double(i), .title = std::to_string(i)});
    return chapters;
}

} // namespace

class MetadataLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void thinned_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("most");
        QTest::addColumn<std::vector<int>>("kept"); // the times kept
        QTest::newRow("none") << 0 << 3 << std::vector<int>{};
        QTest::newRow("as many as may be") << 3 << 3 << std::vector<int>{0, 1, 2};
        QTest::newRow("one too many") << 4 << 3 << std::vector<int>{0, 1, 2};
        QTest::newRow("ten times as many") << 30 << 3 << std::vector<int>{0, 10, 20};
        QTest::newRow("not a multiple") << 10 << 4 << std::vector<int>{0, 2, 5, 7};
    }

    void thinned()
    {
        QFETCH(int, count);
        QFETCH(int, most);
        QFETCH(std::vector<int>, kept);
        std::vector<int> times;
        for (const Chapter& c : mediaplayer::ThinnedChapters(Numbered(count), most)) {
            QCOMPARE(c.title, std::to_string(int(c.time))); // each kept whole
            times.push_back(int(c.time));
        }
        QCOMPARE(times, kept);
    }

    void tenThousandChaptersLeaveAPausedPlayerIdle()
    {
        QTemporaryDir dir;
        const std::string film = dir.filePath("chapters.mkv").toStdString();
        QVERIFY(MakeFilmWithChapters(film, 10000));
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({{7, SavedFlag{false}}})), S_OK); // opens paused
        QVERIFY(WaitUntil([&] { return player.Probe().EngineReady(); }));
        QCOMPARE(player.Open(film), S_OK);
        const std::string kept = std::to_string(mediaplayer::kMostChapters);
        QVERIFY(WaitForProperty(player.Probe(), property::kChapterCount, [&](const auto& n) { return n == kept; }));
        QCOMPARE(player.Probe().Property(property::kFirstChapterTime), std::optional<std::string>("0.000000"));
        QCOMPARE(player.Probe().Property(property::kPause), std::optional<std::string>("yes"));

        // The controller may first finish drawing every chapter, as it began to before they were
        // thinned (seconds here, a minute and more under AddressSanitizer); busy with every one, it
        // never stops.
        double used = 0;
        QVERIFY2(WaitForQuietSecond(used, kPatienceForThisBuild), qPrintable(QString("%1 s of CPU in the last second, paused").arg(used)));
    }

    void aLongTitleIsCut()
    {
        QTemporaryDir dir;
        const QString film = dir.filePath("title.mkv");
        const QString title(65536, 'T');
        QVERIFY(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-t", "2", "-c:v", "mpeg4",
                           "-metadata", "title=" + title, film}));
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(film.toStdString()), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), film.toStdString()));
        const QString shown = QString::fromStdString(player.Probe().Property(property::kMediaTitle).value_or(""));
        QCOMPARE(shown.size(), mediaplayer::kLongestDesktopText + 1);
        QVERIFY(shown.startsWith("TTTT"));
        QVERIFY(shown.endsWith(QChar(0x2026))); // "…"
    }

    void aLongChapterTitleIsCut()
    {
        QTemporaryDir dir;
        const std::string film = dir.filePath("chapter-titles.mkv").toStdString();
        QVERIFY(MakeFilmWithChapters(film, 3, QString(65536, 'C')));
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(film), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), film));
        const QString shown = QString::fromStdString(player.Probe().Property((std::string(property::kChapterList) + "/2/title").c_str()).value_or(""));
        QCOMPARE(shown.size(), mediaplayer::kLongestDesktopText + 1);
        QVERIFY(shown.endsWith(QChar(0x2026))); // "…"
    }

    // The controller shows the title the bound set, never the file's own tag: it learns a tag before
    // the bound is set, and one of a million characters drawn once held 400 MB for the rest of the run.
    void theControllerShowsTheTitleSet_data()
    {
        QTest::addColumn<QString>("title"); // the tag; none where empty
        QTest::addColumn<QString>("shown");
        const QString longTitle(5000, 'T');
        QTest::newRow("long, cut") << longTitle << longTitle.left(mediaplayer::kLongestDesktopText) + QChar(0x2026);
        QTest::newRow("short, as it is") << "Короткое" << "Короткое";
        QTest::newRow("none: the file's name") << "" << "sound.mp3";
    }

    void theControllerShowsTheTitleSet()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        const QString file = dir.filePath("sound.mp3");
        QStringList made{"-f", "lavfi", "-i", "sine=frequency=440", "-t", "2", "-c:a", "libmp3lame"};
        if (!title.isEmpty())
            made << "-metadata" << "title=" + title;
        QVERIFY(RunFfmpeg(made << file));
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(file.toStdString()), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), file.toStdString()));
        const std::string options = player.Probe().Property(property::kScriptOptions).value_or("");
        const std::string key = "osc-title=";
        const auto at = options.find(key);
        QVERIFY2(at != std::string::npos, options.c_str());
        const std::string controllerTitle = options.substr(at + key.size(), options.find(',', at) - at - key.size());
        QCOMPARE(QString::fromStdString(player.Probe().Expanded(controllerTitle.c_str()).value_or("")), shown);
    }
};

QTEST_MAIN(MetadataLimitsTest)
#include "tst_metadata_limits.moc"
