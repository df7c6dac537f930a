/*
 * Decodes file-system bytes to UTF-16 one sequence at a time, and encodes them back. DecodeOne
 * rules on what is valid; a byte it rejects travels as a lone low surrogate, which BytesFromWide
 * turns back into that byte. The trip is exact because valid input never yields a lone surrogate:
 * encoded surrogates are rejected, and larger code points are written as whole pairs.
 */
#include "platform/com/WideText.h"

namespace {

// Length of the valid UTF-8 sequence at the start of `s` and its code point, or 0 when invalid.
std::size_t DecodeOne(std::string_view s, char32_t& cp)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t len;
    char32_t min;
    // The lead byte's high bits give the length, and `min` is the smallest code point that needs
    // it. C3 A9 gives 0x03 << 6 | 0x29 = U+00E9, while C0 80 gives 0, below 0x80, and is refused
    // as overlong.
    if ((lead & 0xE0) == 0xC0) { len = 2; min = 0x80; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { len = 3; min = 0x800; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { len = 4; min = 0x10000; cp = lead & 0x07; }
    else return 0;
    if (s.size() < len)
        return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past U+10FFFF are not valid UTF-8.
    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0;
    return len;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::u16string WideFromBytes(std::string_view bytes)
{
    std::u16string out;
    // Enough for any input: no sequence gives more units than it has bytes.
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t cp = 0;
        const std::size_t len = DecodeOne(bytes, cp);
        if (len == 0) {
            // A rejected byte is at least 0x80, since ASCII always decodes, so the result lies in
            // U+DC80..U+DCFF. Only this byte is skipped: E2 41 gives U+DCE2, then "A".
            out += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes.front()));
            bytes.remove_prefix(1);
            continue;
        }
        if (cp >= 0x10000) {
            // Splits the 20 bits left into two halves: U+1F600 leaves 0xF600, giving D83D and
            // DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        bytes.remove_prefix(len);
    }
    return out;
}

std::string BytesFromWide(std::u16string_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char16_t u = wide[i];
        // Pairs are tested first: the low half of a real pair may also lie in U+DC80..U+DCFF and
        // would otherwise be taken for an escaped byte.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(wide[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out += static_cast<char>(u - 0xDC00);
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}
