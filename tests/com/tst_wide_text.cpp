// File-system bytes survive the trip to wide text and back, whatever they are.
#include "platform/com/WideText.h"
#include <QTest>

// Lets QVariant hold this type, which the test table's column and QFETCH need.
Q_DECLARE_METATYPE(std::u16string)

class WideTextTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::u16string>("expectedWide"); // as the host shows it; lone surrogates where bytes are invalid
        QTest::newRow("ascii") << QByteArray("/tmp/clip 1.avi") << std::u16string(u"/tmp/clip 1.avi");
        QTest::newRow("cyrillic") << QByteArray("Видео") << std::u16string(u"Видео");
        // A code point above U+FFFF takes two UTF-16 units, so four bytes become a surrogate pair.
        QTest::newRow("4-byte emoji") << QByteArray("\xF0\x9F\x8E\xAC") << std::u16string(u"\U0001F3AC");
        // An invalid byte becomes 0xDC00 plus its value: 0xFF gives 0xDCFF. The literals are split
        // because "b" is a hex digit and would otherwise join the escape.
        QTest::newRow("lone 0xFF") << QByteArray("a\xFF" "b") << std::u16string(u"a\xDCFF" "b");
        QTest::newRow("lone continuation 0x80") << QByteArray("\x80") << std::u16string(u"\xDC80");
        // These two bytes would decode to "/" in a lax decoder. Each is kept as a byte of its own,
        // since a plain "/" would come back as one byte, not two.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << std::u16string(u"\xDCC0\xDCAF");
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << std::u16string(u"\xDCED\xDCA0\xDC80");
        QTest::newRow("truncated sequence") << QByteArray("x\xE2\x82") << std::u16string(u"x\xDCE2\xDC82");
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << std::u16string(u"\xDCF4\xDC90\xDC80\xDC80");
        // Decoded laxly, these bytes would give U+DC80, the very unit that stands for the lone
        // byte 0x80, and would come back as that single byte. Escaping all three keeps the two
        // inputs apart.
        QTest::newRow("encoded low surrogate") << QByteArray("\xED\xB2\x80") << std::u16string(u"\xDCED\xDCB2\xDC80");
        // The explicit length is needed: without it both strings would stop at the nul.
        QTest::newRow("embedded nul") << QByteArray("a\0b", 3) << std::u16string(u"a\0b", 3);
        QTest::newRow("empty") << QByteArray() << std::u16string();
    }

    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(std::u16string, expectedWide);
        const std::string original = bytes.toStdString();
        const std::u16string wide = WideFromBytes(original);
        QVERIFY2(wide == expectedWide, qPrintable(QString::fromStdU16String(wide)));
        QCOMPARE(BytesFromWide(wide), original);
    }

    // The way back for wide text that no byte string produces. 0xD800 is a high surrogate without
    // its partner, and 0xDC10 would mean byte 0x10, which is plain ASCII and is never escaped.
    // Both become U+FFFD, the bytes EF BF BD.
    void unpairedSurrogatesThatStandForNoByteBecomeReplacement()
    {
        QCOMPARE(BytesFromWide(u"a\xD800"), std::string("a\xEF\xBF\xBD"));
        QCOMPARE(BytesFromWide(u"\xDC10"), std::string("\xEF\xBF\xBD"));
    }
};

QTEST_APPLESS_MAIN(WideTextTest)
#include "tst_wide_text.moc"
