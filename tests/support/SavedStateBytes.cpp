/*
 * Turns a list of typed values into the byte block the control loads. Four fixed bytes come first,
 * then each value as a 16-bit tag and its data, then the extent without a tag. Tests start from
 * the default list and swap single values.
 */
#include "tests/support/SavedStateBytes.h"
#include <bit>
#include <cstdint>
#include <cstring>

namespace testmedia {
namespace {

using mediaplayer::SavedFlag;

template <class T>
void Put(std::vector<std::byte>& out, T value)
{
    // The bytes are copied as they lie in memory, so the block is little-endian only on such a
    // machine.
    static_assert(std::endian::native == std::endian::little);
    std::byte raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.insert(out.end(), raw, raw + sizeof(T));
}

struct Writer {
    std::vector<std::byte>& out;
    void operator()(const std::u16string& text)
    {
        Put<std::uint16_t>(out, 8);
        // The count is in bytes and takes in the terminator: "full" gives (4 + 1) * 2 = 10.
        Put<std::uint32_t>(out, static_cast<std::uint32_t>((text.size() + 1) * 2));
        for (char16_t c : text)
            Put<char16_t>(out, c);
        Put<char16_t>(out, 0);
    }
    void operator()(double real) { Put<std::uint16_t>(out, 5); Put(out, real); }
    void operator()(std::int32_t integer) { Put<std::uint16_t>(out, 3); Put(out, integer); }
    void operator()(SavedFlag flag) { Put<std::uint16_t>(out, 11); Put<std::int16_t>(out, flag.value ? -1 : 0); }
};

} // namespace

std::vector<mediaplayer::SavedValue> DefaultSavedValues()
{
    const SavedFlag yes{true}, no{false};
    // The literal's type picks the tag: 0 is written as an integer, 0.0 as a double.
    return {u"", 1.0, 0, 0.0, u"", 1, yes, 0, yes, u"", 50, no,
            u"full", no, no, yes, yes, no, u"", u"", u"", u"", no};
}

std::vector<std::byte> EncodeSavedState(const std::vector<mediaplayer::SavedValue>& values,
                                        mediaplayer::SavedExtent extent)
{
    std::vector<std::byte> out = {std::byte{0x00}, std::byte{0x03}, std::byte{0x00}, std::byte{0x00}};
    for (const auto& value : values)
        std::visit(Writer{out}, value);
    Put(out, extent.width);
    Put(out, extent.height);
    return out;
}

std::vector<std::byte> SavedStateWith(std::initializer_list<std::pair<int, mediaplayer::SavedValue>> changes)
{
    auto values = DefaultSavedValues();
    for (const auto& [position, value] : changes)
        values.at(position - 1) = value;
    return EncodeSavedState(values);
}

} // namespace testmedia
