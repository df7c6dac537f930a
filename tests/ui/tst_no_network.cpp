// A file chosen on disk never makes the program contact a network address, whatever it holds or is
// named: playlists and references inside it lead to local files only. A loopback listener stands
// where the addresses in the files point; nothing may connect to it.
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MainWindowSteps.h"
#include "ui/Unit1.h"
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <fstream>

using testmedia::WaitUntil;
using testmedia::WaitUntilPlaying;
namespace property = mediaplayer::property;

// The test functions share one main window, one listener and one counter, all made ready in
// initTestCase. Each check writes a small file into dir_, opens it through the menu, then reads
// the engine's state through probe_. The first test also looks at connections_, which the
// listener's handler raises whenever the event loop runs. The listener has to be up before the
// data function runs, because Address puts its port into the test files.
class NoNetworkTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QTcpServer listener_;
    // Counts accepted connections since the last reset; initTestCase clears its own trial
    // connection and each data row starts again from zero.
    int connections_ = 0;
    std::string busy_, video_;
    ComPtr<IPlayerProbe> probe_;

    std::string Write(const QString& name, const QString& text)
    {
        const std::string path = dir_.filePath(name).toStdString();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the player is asked to open it.
        std::ofstream(path, std::ios::binary) << text.toStdString();
        return path;
    }

    QString Address(const char* protocol) const
    {
        return QString("%1://127.0.0.1:%2/media.mkv").arg(protocol).arg(listener_.serverPort());
    }

    // Through the program's own Open command and dialog.
    void Choose(const std::string& path)
    {
        testmedia::OpenThroughMenu(QString::fromStdString(path));
    }

    // Needs at least one entry, since an empty list would be indexed with -1; the tests call it
    // just after a Choose.
    std::string LastEntry() const { return Form1->list->Items()[Form1->list->Items().Count() - 1]; }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // No port is given, so the system picks a free one and parallel runs do not collide.
        QVERIFY(listener_.listen(QHostAddress::LocalHost));
        connect(&listener_, &QTcpServer::newConnection, [this] {
            // Taking every waiting connection keeps the count right even if several are queued;
            // deleteLater frees each socket once control is back in the event loop.
            while (QTcpSocket* peer = listener_.nextPendingConnection()) {
                ++connections_;
                peer->deleteLater();
            }
        });
        // The listener sees what connects to it.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, listener_.serverPort());
        // Without this trial a deaf listener would also give a count of zero, and the later checks
        // would prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(connections_, 1, testmedia::kPatienceMs);
        connections_ = 0;

        busy_ = dir_.filePath("busy.y4m").toStdString();
        testmedia::WriteColourVideo(busy_, Qt::darkCyan, 20.0);
        video_ = dir_.filePath("local.y4m").toStdString();
        testmedia::WriteColourVideo(video_, Qt::magenta);

        testmedia::StartMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), testmedia::kPatienceMs));
        QVERIFY(SUCCEEDED(testmedia::FormPlayer()->QueryControl(probe_)));
    }

    void referencesLeadNowhereButToLocalFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The %1 stands where the segment's address goes, so the playlist itself is local and only
        // its content points at the listener.
        const QString hls = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n%1\n#EXT-X-ENDLIST\n";
        const QString dash = "<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
                             "mediaPresentationDuration=\"PT2S\" minBufferTime=\"PT1S\" "
                             "profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\"><Period><AdaptationSet "
                             "mimeType=\"video/mp4\"><Representation id=\"1\" bandwidth=\"1000\" codecs=\"avc1.42c01e\" "
                             "width=\"320\" height=\"240\"><BaseURL>%1</BaseURL><SegmentBase indexRange=\"0-100\"/>"
                             "</Representation></AdaptationSet></Period></MPD>\n";
        QString every = "#EXTM3U\n";
        for (const char* protocol : {"http", "https", "rtsp", "rtsps", "rtmp", "rtmps", "ftp", "tcp", "tls", "mmsh",
                                     "mmst", "gopher", "sftp", "httpproxy", "unix"})
            every += Address(protocol) + "\n";

        QTest::newRow("m3u with header") << "header.m3u" << "#EXTM3U\n" + Address("http") + "\n";
        QTest::newRow("m3u without header") << "plain.m3u" << Address("https") + "\n";
        QTest::newRow("pls") << "list.pls" << "[playlist]\nFile1=" + Address("rtsp") + "\nNumberOfEntries=1\n";
        QTest::newRow("edl") << "cut.edl" << "# mpv EDL v0\n" + Address("http") + "\n";
        QTest::newRow("m3u8 segments") << "live.m3u8" << hls.arg(Address("http"));
        QTest::newRow("dash manifest") << "stream.mpd" << dash.arg(Address("http"));
        // From here three rows put playlist text under a film's extension, for a player that goes
        // by content and not by name.
        QTest::newRow("m3u named .mkv") << "film.mkv" << "#EXTM3U\n" + Address("http") + "\n";
        QTest::newRow("pls named .mp4") << "film.mp4" << "[playlist]\nFile1=" + Address("https") + "\n";
        QTest::newRow("m3u8 named .mp4") << "clip.mp4" << hls.arg(Address("http"));
        QTest::newRow("every network protocol") << "every.m3u" << every;
    }

    void referencesLeadNowhereButToLocalFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        const std::string file = Write(name, text);
        // Cleared before anything is opened, so a connection counted in an earlier row is not
        // charged to this one.
        connections_ = 0;

        // Busy with a long local file first, so that idle again means the new file was dealt with.
        Choose(busy_);
        QVERIFY(WaitUntilPlaying(*probe_.get(), busy_));
        Choose(file);
        // The path is listed even though nothing in the file may be fetched: the entry is the
        // chosen file, not what it refers to.
        QCOMPARE(LastEntry(), file);
        QVERIFY(WaitUntil([&] { return probe_->Property(property::kIdleActive) == "yes"; }));
        // Allows 200 ms for a late connection. One that came during the waits above was already
        // taken by the handler, so the counter is checked as well.
        QVERIFY(!listener_.waitForNewConnection(200));
        QCOMPARE(connections_, 0);
    }

    // The counterpart to the refusals: a player that ignored playlists altogether would pass the
    // network test but fail here.
    void aLocalEntryStillPlays()
    {
        const std::string list = Write("local.m3u", "#EXTM3U\n" + QString::fromStdString(video_) + "\n");
        Choose(list);
        QCOMPARE(LastEntry(), list);
        QVERIFY(WaitUntilPlaying(*probe_.get(), video_));
    }
};

QTEST_MAIN(NoNetworkTest)
#include "tst_no_network.moc"
