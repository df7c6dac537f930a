// Frame-sized blocks are mapped apart and given back whole, even after a larger mapped block was
// freed (which left to itself the C library takes as a reason to carve such blocks from the heap);
// what a file frees at the top of the heap stays for the next one, up to a bound.
#include "platform/mediaplayer/base/Sanitizers.h"
#include "platform/mediaplayer/memory/LargeBlocks.h"
#include <QTest>
#include <cstdlib>
#include <malloc.h>
#include <vector>

using namespace mediaplayer;

namespace {
void* volatile kept; // written through, so that no allocation below is left out

std::size_t MappedBytes()
{
    return mallinfo2().hblkhd;
}

// Free space at the heap's top that the allocator could give back to the system.
std::size_t TopFreeBytes()
{
    return mallinfo2().keepcost;
}
} // namespace

class LargeBlocksTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifdef KAVREL_SANITIZED
        QSKIP("the sanitizer's allocator is in charge");
#endif
        MapLargeBlocksApart();
        kept = std::malloc(8 << 20);
        std::free(kept);
    }

    void blocks_data()
    {
        QTest::addColumn<std::size_t>("bytes");
        QTest::addColumn<bool>("mapped");
        QTest::newRow("half the threshold") << std::size_t(kLargeBlockBytes / 2) << false;
        QTest::newRow("the threshold") << std::size_t(kLargeBlockBytes) << true;
        QTest::newRow("a 640x540 frame") << std::size_t(640 * 540 * 4) << true;
        QTest::newRow("a 1920x1080 frame") << std::size_t(1920 * 1080 * 4) << true;
    }
    void blocks()
    {
        QFETCH(std::size_t, bytes);
        QFETCH(bool, mapped);
        const std::size_t before = MappedBytes();
        kept = std::malloc(bytes);
        QVERIFY(kept);
        static_cast<char*>(kept)[bytes - 1] = 1;
        QCOMPARE(MappedBytes() >= before + bytes, mapped);
        std::free(kept);
        QCOMPARE(MappedBytes(), before);
    }

    // A file's decoder memory: many blocks under the mapping threshold, all freed at its end.
    void topOfTheHeap_data()
    {
        QTest::addColumn<std::size_t>("bytes");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a 720p film's worth") << std::size_t(16 << 20) << true;
        QTest::newRow("more than is kept") << std::size_t(kKeptFreeBytes + (16 << 20)) << false;
    }
    void topOfTheHeap()
    {
        QFETCH(std::size_t, bytes);
        QFETCH(bool, kept);
        constexpr std::size_t block = 64 << 10;
        std::vector<char*> blocks;
        blocks.reserve(bytes / block + 1); // made first: beneath the blocks, it leaves their space whole
        for (std::size_t made = 0; made < bytes; made += block) {
            blocks.push_back(static_cast<char*>(std::malloc(block)));
            QVERIFY(blocks.back());
            blocks.back()[block - 1] = 1;
        }
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
            std::free(*it);
        if (kept)
            QCOMPARE_GE(TopFreeBytes(), bytes);
        else
            QCOMPARE_LT(TopFreeBytes(), std::size_t(kKeptFreeBytes));
    }
};

QTEST_APPLESS_MAIN(LargeBlocksTest)
#include "tst_large_blocks.moc"
