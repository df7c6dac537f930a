// What a file frees among blocks that outlive it goes back to the system once the player rests, not
// as the file ends, unless the process has grown too far since it last went back: then at once.
#include "platform/mediaplayer/engine/FreedPages.h"
#include "platform/mediaplayer/engine/Sanitizers.h"
#include "tests/support/Patience.h"
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace mediaplayer;
using namespace std::chrono_literals;

namespace {

constexpr std::size_t kBlock = 64 << 10;

// Frees `bytes` of written blocks, each held in place by a small block made after it and never
// freed (freed, the pins' room would take the next test's blocks unpinned): the allocator keeps
// their pages, as it does a file's decoder memory.
class Pinned {
public:
    explicit Pinned(long bytes)
    {
        std::vector<char*> freed;
        for (long made = 0; made < bytes; made += kBlock) {
            freed.push_back(static_cast<char*>(std::malloc(kBlock)));
            std::memset(freed.back(), 1, kBlock);
            pins.push_back(std::malloc(64));
        }
        const long written = ResidentBytes();
        for (char* block : freed)
            std::free(block);
        kept_ = ResidentBytes() > written - bytes / 2;
    }
    bool Kept() const { return kept_; } // what the tests need: the freed pages still resident

private:
    static inline std::vector<void*> pins;
    bool kept_;
};

constexpr long kFile = 16L << 20; // under FreedPages::kGrowthBytes

} // namespace

class FreedPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifdef KAVREL_SANITIZED
        QSKIP("the sanitizer's allocator is in charge");
#endif
    }

    void backAfterARest()
    {
        FreedPages pages(50ms);
        const Pinned file(kFile);
        QVERIFY(file.Kept());
        const long before = ResidentBytes();
        pages.FileEnded();
        QCOMPARE_GT(ResidentBytes(), before - kFile / 2); // not at the file's end
        QTRY_VERIFY_WITH_TIMEOUT(ResidentBytes() < before - kFile / 2, testmedia::kPatienceMs);
    }

    void keptForTheNextFile()
    {
        FreedPages pages(50ms);
        const Pinned file(kFile);
        QVERIFY(file.Kept());
        const long before = ResidentBytes();
        pages.FileEnded();
        pages.FileStarted();
        QTest::qWait(500); // ten rests: a rest not ended by the next file would have given them back
        QCOMPARE_GT(ResidentBytes(), before - kFile / 2);
    }

    void backAtOnceWhenGrown()
    {
        FreedPages pages(1h);
        const Pinned files(FreedPages::kGrowthBytes + kFile);
        QVERIFY(files.Kept());
        const long before = ResidentBytes();
        pages.FileEnded();
        QCOMPARE_LT(ResidentBytes(), before - kFile);
    }
};

QTEST_GUILESS_MAIN(FreedPagesTest)
#include "tst_freed_pages.moc"
