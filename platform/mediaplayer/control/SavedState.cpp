/*
 * Decodes a saved-state block strictly front to back: a fixed header, the typed values in
 * kLayout's order, then width and height. One Reader carries the position through the helpers, so
 * each read starts where the last one ended. A mismatch at any step, or bytes left over, rejects
 * the whole block, and the caller gets no partial state.
 */
#include "platform/mediaplayer/control/SavedState.h"
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace mediaplayer {
namespace {

enum TypeCode : std::uint16_t { kInteger = 3, kReal = 5, kText = 8, kFlag = 11 };

// The type each of the 23 positions must carry.
constexpr std::array<TypeCode, kSavedValueCount> kLayout = {
    kText, kReal, kInteger, kReal, kText, kInteger, kFlag, kInteger, kFlag, kText, kInteger, kFlag,
    kText, kFlag, kFlag, kFlag, kFlag, kFlag, kText, kText, kText, kText, kFlag};

constexpr std::array<std::byte, 4> kHeader = {std::byte{0x00}, std::byte{0x03}, std::byte{0x00}, std::byte{0x00}};

class Reader {
public:
    explicit Reader(std::span<const std::byte> data) : data_(data) {}

    bool AtEnd() const { return pos_ == data_.size(); }

    template <class T>
    std::optional<T> Read()
    {
        std::array<std::byte, sizeof(T)> raw;
        if (!Take(raw))
            return std::nullopt;
        // The block is little-endian, so the bytes are reversed only on a big-endian host.
        if constexpr (std::endian::native == std::endian::big)
            std::reverse(raw.begin(), raw.end());
        return std::bit_cast<T>(raw);
    }

    bool Take(std::span<std::byte> out)
    {
        // The subtraction cannot wrap, as pos_ stays within the size; a refused take leaves pos_
        // where it was.
        if (data_.size() - pos_ < out.size())
            return false;
        std::memcpy(out.data(), data_.data() + pos_, out.size());
        pos_ += out.size();
        return true;
    }

private:
    std::span<const std::byte> data_;
    std::size_t pos_ = 0;
};

// Text: a byte count, then UTF-16 units; a non-zero count includes the terminating NUL.
std::optional<std::u16string> ReadText(Reader& in)
{
    const auto count = in.Read<std::uint32_t>();
    if (!count || *count % 2 != 0)
        return std::nullopt;
    std::u16string text;
    // A count of 6 reads three units: two characters and the NUL. Text grows only as units are
    // read, so an oversized count fails at the end of the data.
    for (std::uint32_t i = 0; i < *count / 2; ++i) {
        const auto unit = in.Read<char16_t>();
        if (!unit)
            return std::nullopt;
        text += *unit;
    }
    if (*count != 0) {
        if (text.back() != u'\0')
            return std::nullopt;
        text.pop_back();
    }
    return text;
}

std::optional<SavedFlag> ReadFlag(Reader& in)
{
    const auto raw = in.Read<std::int16_t>();
    // True is stored as -1, all 16 bits set; a stored 1 is rejected.
    if (!raw || (*raw != -1 && *raw != 0))
        return std::nullopt;
    return SavedFlag{*raw == -1};
}

std::optional<SavedValue> ReadValue(Reader& in, TypeCode expected)
{
    const auto code = in.Read<std::uint16_t>();
    if (!code || *code != expected)
        return std::nullopt;
    switch (expected) {
    case kText: if (auto v = ReadText(in)) return *v; break;
    case kReal: if (auto v = in.Read<double>()) return *v; break;
    case kInteger: if (auto v = in.Read<std::int32_t>()) return *v; break;
    case kFlag: if (auto v = ReadFlag(in)) return *v; break;
    }
    return std::nullopt;
}

} // namespace

std::optional<SavedState> ParseSavedState(std::span<const std::byte> block)
{
    Reader in(block);
    std::array<std::byte, kHeader.size()> header;
    if (!in.Take(header) || header != kHeader)
        return std::nullopt;
    SavedState state;
    for (TypeCode type : kLayout) {
        auto value = ReadValue(in, type);
        if (!value)
            return std::nullopt;
        // SettingsFromSavedState picks values by position with std::get, which throws on another
        // type, so this order and kLayout must stay in step with it.
        state.values.push_back(std::move(*value));
    }
    const auto width = in.Read<std::int32_t>();
    const auto height = in.Read<std::int32_t>();
    if (!width || !height || !in.AtEnd())
        return std::nullopt;
    state.extent = {*width, *height};
    return state;
}

} // namespace mediaplayer
