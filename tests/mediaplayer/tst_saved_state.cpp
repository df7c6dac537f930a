// The control's saved-state block: the host's usual block read exactly, every kind of
// damage refused, and the values turned into the player's settings.
#include "platform/mediaplayer/control/PlayerSettings.h"
#include "platform/mediaplayer/control/SavedState.h"
#include "tests/support/SavedStateBytes.h"
#include <QTest>
#include <functional>

using namespace mediaplayer;
using Block = std::vector<std::byte>;

namespace {

// The compiler joins adjacent literals into one run of digits, two to a byte, so the table below
// can group its fields freely. Numbers are spelled low byte first: "32000000" is 50.
Block FromHex(const char* hex)
{
    const QByteArray raw = QByteArray::fromHex(hex);
    Block block(raw.size());
    std::memcpy(block.data(), raw.data(), raw.size());
    return block;
}

// The 162 bytes the host stores, value by value.
const Block kUsualBlock = FromHex(
    "00030000"                            // header
    "0800" "00000000"                     //  1 text "" (count 0)
    "0500" "000000000000f03f"             //  2 real 1.0
    "0300" "00000000"                     //  3 integer 0
    "0500" "0000000000000000"             //  4 real 0.0
    "0800" "02000000" "0000"              //  5 text ""
    "0300" "01000000"                     //  6 integer 1
    "0b00" "ffff"                         //  7 flag true
    "0300" "00000000"                     //  8 integer 0
    "0b00" "ffff"                         //  9 flag true
    "0800" "02000000" "0000"              // 10 text ""
    "0300" "32000000"                     // 11 integer 50
    "0b00" "0000"                         // 12 flag false
    "0800" "0a000000" "660075006c006c000000" // 13 text "full"
    "0b00" "0000" "0b00" "0000"           // 14, 15 flag false
    "0b00" "ffff" "0b00" "ffff"           // 16, 17 flag true
    "0b00" "0000"                         // 18 flag false
    "0800" "02000000" "0000" "0800" "02000000" "0000" // 19, 20 text ""
    "0800" "02000000" "0000" "0800" "02000000" "0000" // 21, 22 text ""
    "0b00" "0000"                         // 23 flag false
    "34500000" "702f0000");               // extent 20532 x 12144

using Damage = std::function<void(Block&)>;

// Returns a change that replaces one byte and keeps the length. Offsets count from the header's
// first byte: after 4 header bytes and the 6 of the first value, the second value's type code is
// at 10.
Damage SetByte(std::size_t offset, unsigned value)
{
    return [=](Block& b) { b.at(offset) = std::byte(value); };
}

} // namespace

// Test data columns and QFETCH carry values through Qt's metatype system. The macro has to stand
// at global scope, hence outside the unnamed namespace.
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Block)

class SavedStateTest : public QObject {
    Q_OBJECT

private slots:
    void usualBlockGivesItsValues()
    {
        // 4 bytes of header, 150 for the 23 values and 8 for the extent. The offsets used as
        // damage below rely on this layout.
        QCOMPARE(kUsualBlock.size(), std::size_t(162));
        const auto state = ParseSavedState(kUsualBlock);
        QVERIFY(state);
        // SavedFlag keeps flags apart from integers in the list: position 6 is the integer 1,
        // position 7 a flag.
        const SavedFlag yes{true}, no{false};
        const std::vector<SavedValue> expected = {
            u"", 1.0, 0, 0.0, u"", 1, yes, 0, yes, u"", 50, no,
            u"full", no, no, yes, yes, no, u"", u"", u"", u"", no};
        QVERIFY(state->values == expected);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // argument in two.
        QVERIFY((state->extent == SavedExtent{20532, 12144}));
    }

    // Takes the same block one stage further, from numbered positions to named settings: the 50 at
    // position 11 comes out as the volume, "full" at position 13 as a controller that is always
    // shown.
    void usualBlockGivesDefaultSettings()
    {
        const auto settings = SettingsFromSavedState(*ParseSavedState(kUsualBlock));
        QVERIFY(settings);
        QCOMPARE(settings->url, "");
        QCOMPARE(settings->rate, 1.0);
        QCOMPARE(settings->playCount, 1);
        QVERIFY(settings->autoStart);
        QCOMPARE(settings->volume, 50);
        QVERIFY(!settings->mute);
        QVERIFY(settings->controller == ControllerMode::Always);
        QVERIFY(!settings->stretchToFit);
        QVERIFY(settings->enabled);
        QVERIFY(!settings->fullScreen);
    }

    void damagedBlockIsRefused_data()
    {
        QTest::addColumn<Damage>("damage");
        // The lambdas are wrapped in Damage because a row's value must have exactly its column's
        // type; SetByte returns that type already.
        QTest::newRow("empty") << Damage([](Block& b) { b.clear(); });
        QTest::newRow("short") << Damage([](Block& b) { b.resize(161); });
        QTest::newRow("header only") << Damage([](Block& b) { b.resize(4); });
        // The extent begins at 154, so all 23 values are whole here and only the last 8 bytes are
        // gone.
        QTest::newRow("extent missing") << Damage([](Block& b) { b.resize(154); });
        QTest::newRow("trailing byte") << Damage([](Block& b) { b.push_back(std::byte{0}); });
        QTest::newRow("wrong header") << SetByte(1, 0x02);
        QTest::newRow("unknown type code") << SetByte(10, 0x07);
        // Byte 20 opens the third value. 0x0b is a known code, but a flag's, where an integer
        // belongs.
        QTest::newRow("wrong type at a position") << SetByte(20, 0x0b);
        // The count at bytes 84 to 87 becomes 0a 00 01 00, which is 65546, far more than the block
        // holds.
        QTest::newRow("text count past the end") << SetByte(86, 0x01);
        // Text is stored in two-byte units, so a count of 9 bytes would end in the middle of one.
        QTest::newRow("odd text count") << SetByte(84, 0x09);
        // Bytes 96 and 97 are the terminator after "full"; this turns it into the letter A.
        QTest::newRow("text without its NUL") << SetByte(96, 0x41);
        // The flag at position 7 becomes 01 ff, neither ff ff nor 00 00.
        QTest::newRow("flag neither true nor false") << SetByte(52, 0x01);
    }

    void damagedBlockIsRefused()
    {
        QFETCH(Damage, damage);
        // Damage is done to a copy, so every row starts from the intact block.
        Block block = kUsualBlock;
        damage(block);
        QVERIFY(!ParseSavedState(block));
    }

    void encoderWritesWhatParserReads()
    {
        // Positions given to SavedStateWith count from 1, the parsed values from 0: 1 and 11 are
        // read back at 0 and 10. The Cyrillic name takes the text beyond ASCII.
        const Block block = testmedia::SavedStateWith({{1, std::u16string(u"/tmp/Видео")}, {11, 7}});
        const auto state = ParseSavedState(block);
        QVERIFY(state);
        QVERIFY(state->values.at(0) == SavedValue(std::u16string(u"/tmp/Видео")));
        QVERIFY(state->values.at(10) == SavedValue(std::int32_t(7)));
    }

    void settingsOutsideTheirRangeAreRefused_data()
    {
        QTest::addColumn<Block>("block");
        QTest::newRow("volume over 100") << testmedia::SavedStateWith({{11, 101}});
        QTest::newRow("negative volume") << testmedia::SavedStateWith({{11, -1}});
        QTest::newRow("zero rate") << testmedia::SavedStateWith({{2, 0.0}});
        QTest::newRow("zero play count") << testmedia::SavedStateWith({{6, 0}});
        QTest::newRow("negative position") << testmedia::SavedStateWith({{4, -1.0}});
        QTest::newRow("balance past 100") << testmedia::SavedStateWith({{3, 101}});
        QTest::newRow("unknown uiMode") << testmedia::SavedStateWith({{13, std::u16string(u"huge")}});
    }

    void settingsOutsideTheirRangeAreRefused()
    {
        QFETCH(Block, block);
        const auto state = ParseSavedState(block);
        // The block is well formed, so parsing has to succeed; the refusal must come from the next
        // stage, which judges the values.
        QVERIFY(state);
        QVERIFY(!SettingsFromSavedState(*state));
    }

    void uiModeNamesTheController_data()
    {
        QTest::addColumn<QString>("mode");
        // The mode travels as an int, so the enum needs no metatype declaration of its own.
        QTest::addColumn<int>("controller");
        QTest::newRow("full") << "full" << int(ControllerMode::Always);
        // The capital must make no difference.
        QTest::newRow("Full") << "Full" << int(ControllerMode::Always);
        QTest::newRow("mini") << "mini" << int(ControllerMode::OnMovement);
        QTest::newRow("none") << "none" << int(ControllerMode::Hidden);
        QTest::newRow("invisible") << "invisible" << int(ControllerMode::NoVideo);
    }

    void uiModeNamesTheController()
    {
        QFETCH(QString, mode);
        QFETCH(int, controller);
        const auto settings = SettingsFromSavedState(*ParseSavedState(testmedia::SavedStateWith({{13, mode.toStdU16String()}})));
        QVERIFY(settings);
        QCOMPARE(int(settings->controller), controller);
    }
};

// These tests only work on bytes in memory, so no application object is created.
QTEST_APPLESS_MAIN(SavedStateTest)
#include "tst_saved_state.moc"
