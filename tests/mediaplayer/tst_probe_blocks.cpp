// While the engine probes a file's format, a block the size of its probe buffer comes from the heap,
// where its pages wait for the next file; once the format is known, and once a file that never got
// so far has ended, frame-sized blocks are mapped apart again.
#include "platform/mediaplayer/base/Sanitizers.h"
#include "platform/mediaplayer/memory/LargeBlocks.h"
#include "platform/mediaplayer/memory/ProbeBlocks.h"
#include "tests/support/BareEngine.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <malloc.h>

using namespace testmedia;
namespace hook = mediaplayer::hook;
namespace command = mediaplayer::command;

namespace {

void* volatile kept; // written through, so that no allocation below is left out

// Whether a written block of `bytes` is mapped apart from the heap. The heap's free top goes back
// first: a block it can hold comes from it whatever the threshold, as a probe's freed buffer would.
bool Mapped(std::size_t bytes)
{
    malloc_trim(0);
    const std::size_t before = mallinfo2().hblkhd;
    kept = std::malloc(bytes);
    static_cast<char*>(kept)[bytes - 1] = 1;
    const bool mapped = mallinfo2().hblkhd >= before + bytes;
    std::free(kept);
    return mapped;
}

constexpr std::size_t kProbeBuffer = (10 << 20) + 64; // the engine's, with its padding
constexpr std::size_t kFrame = 1920 * 1080 * 4;

} // namespace

class ProbeBlocksTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string film_;

private slots:
    void initTestCase()
    {
#ifdef KAVREL_SANITIZED
        QSKIP("the sanitizer's allocator is in charge");
#endif
        QVERIFY(dir_.isValid());
        film_ = dir_.filePath("blue.y4m").toStdString();
        WriteColourVideo(film_, Qt::blue, 1.0);
        mediaplayer::MapLargeBlocksApart(); // as the control does, before its engine starts
    }

    // Hooks of the same priority run in the order they were added: these see the blocks as the
    // engine's probe and the frames after it do.
    void onTheHeapWhileProbing()
    {
        QVERIFY(Mapped(kProbeBuffer)); // before any file
        const auto engine = StartBareEngine();
        QVERIFY(engine);
        QVERIFY(mediaplayer::KeepFormatProbesOnHeap(*engine));
        std::optional<bool> probeMapped, frameMapped;
        QVERIFY(engine->AddHook(hook::kOnLoad, [&] { probeMapped = Mapped(kProbeBuffer); }));
        QVERIFY(engine->AddHook(hook::kOnPreloaded, [&] { frameMapped = Mapped(kFrame); }));
        QVERIFY(engine->Post({command::kLoadFile, film_.c_str()}));
        QVERIFY(WaitUntil([&] { return frameMapped.has_value(); }));
        engine->Shutdown();
        QCOMPARE(probeMapped, std::optional<bool>(false));
        QCOMPARE(frameMapped, std::optional<bool>(true));
    }

    void mappedApartAgainAfterTheOpen_data()
    {
        QTest::addColumn<bool>("film"); // or a file the engine cannot open
        QTest::newRow("opened") << true;
        QTest::newRow("failed") << false;
    }
    void mappedApartAgainAfterTheOpen()
    {
        QFETCH(bool, film);
        const std::string notAFilm = dir_.filePath("notes.mkv").toStdString();
        std::ofstream(notAFilm) << "not a film\n";
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(film ? film_ : notAFilm), S_OK);
        if (film)
            QVERIFY(WaitUntilPlaying(player.Probe(), film_));
        else
            QVERIFY(WaitUntil([&] { return !player.Probe().FailureShown().empty(); }));
        QVERIFY(Mapped(kFrame));
    }
};

QTEST_MAIN(ProbeBlocksTest)
#include "tst_probe_blocks.moc"
