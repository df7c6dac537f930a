// Drawn into memory, a picture larger than any screen is brought down to the screens' largest side
// by the engine, keeping its shape; a smaller one gets no filter at all (made for each file, one held
// its first frame back). The scaler works in as many slices as the area has millions of pixels.
#include "platform/mediaplayer/engine/EngineNames.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace testmedia;

class ScreenSizedFramesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void largerPicturesAreScaledOthersUnfiltered_data()
    {
        QTest::addColumn<double>("screens");   // the picture's width in screen sides
        QTest::addColumn<bool>("filtered");
        QTest::newRow("smaller than the screen") << 0.5 << false;
        QTest::newRow("larger than the screen") << 1.5 << true;
    }

    void largerPicturesAreScaledOthersUnfiltered()
    {
        QFETCH(double, screens);
        QFETCH(bool, filtered);
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const int side = std::max(screen.width(), screen.height());
        const int width = int(side * screens) / 2 * 2, height = width / 2;
        const QString file = dir_.filePath(QString("%1x%2.mkv").arg(width).arg(height));
        QVERIFY(RunFfmpeg({"-f", "lavfi", "-i", QString("testsrc2=size=%1x%2:rate=5").arg(width).arg(height), "-t", "1",
                           "-c:v", "mpeg4", file}));
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(file.toStdString()), S_OK);
        std::optional<std::string> shown;
        QVERIFY(WaitForProperty(player.Probe(), "video-out-params/w", [&](const auto& w) { return (shown = w).has_value(); }));
        QCOMPARE(std::stoi(*shown), filtered ? side : width);
        QCOMPARE(player.Probe().Property(mediaplayer::property::kVideoFilters).value_or("").empty(), !filtered);
    }

    void scalerSlicesFollowTheArea_data()
    {
        QTest::addColumn<QSize>("resized"); // the site's new size; empty: as it was made
        QTest::newRow("as made, before the engine started") << QSize();
        QTest::newRow("resized to two million pixels and more") << QSize(1920, 1200);
    }

    void scalerSlicesFollowTheArea()
    {
        QFETCH(QSize, resized);
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QVERIFY(WaitUntil([&] { return player.Probe().EngineReady(); }));
        if (!resized.isEmpty())
            player.Site()->resize(resized);
        const QSize area = player.Site()->size() * player.Site()->devicePixelRatio();
        const std::string slices = std::to_string((qint64(area.width()) * area.height() + 999'999) / 1'000'000);
        QVERIFY(WaitForProperty(player.Probe(), mediaplayer::property::kScalerThreads, [&](const auto& v) { return v == slices; }));
    }
};

QTEST_MAIN(ScreenSizedFramesTest)
#include "tst_screen_sized_frames.moc"
