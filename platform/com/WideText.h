#pragma once
// Lossless conversion between file-system bytes and wide text.
// Valid UTF-8 decodes normally; each byte of an invalid sequence becomes the lone
// surrogate U+DC80+byte, so any byte string survives the trip and comes back unchanged.
#include <string>
#include <string_view>

std::u16string WideFromBytes(std::string_view bytes);

// Lone surrogates outside U+DC80..U+DCFF cannot stand for a byte; they become U+FFFD.
std::string BytesFromWide(std::u16string_view wide);
