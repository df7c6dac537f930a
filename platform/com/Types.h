/*
 * Defines result codes as signed 32-bit numbers whose sign tells failure from success, and GUIDs
 * as 16 plain bytes built from their text at compile time. Class and interface ids are the same
 * type, so the compiler does not tell them apart.
 */
#pragma once
// The handful of COM types the program touches, written from their documented meaning.
#include <array>
#include <cstdint>
#include <string_view>

using HRESULT = std::int32_t;
using DISPID = std::int32_t;

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Codes with the top bit set become negative, which is what FAILED tests: 0x80004005 becomes
// -2147467259. S_FALSE is 1 and so counts as success.
constexpr HRESULT hr(std::uint32_t code) { return static_cast<HRESULT>(code); }
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = hr(0x80004005);
constexpr HRESULT E_NOINTERFACE = hr(0x80004002);
constexpr HRESULT E_POINTER = hr(0x80004003);
constexpr HRESULT E_INVALIDARG = hr(0x80070057);
constexpr HRESULT E_OUTOFMEMORY = hr(0x8007000E);
constexpr HRESULT E_UNEXPECTED = hr(0x8000FFFF);
constexpr HRESULT REGDB_E_CLASSNOTREG = hr(0x80040154);
constexpr HRESULT CO_E_NOTINITIALIZED = hr(0x800401F0);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = hr(0x80020003);

// Bytes stand in the order of the text, not in the mixed-endian layout Windows keeps in memory.
// The ordering lets a GUID be a map key.
struct GUID {
    std::array<std::uint8_t, 16> bytes{};
    friend bool operator==(const GUID&, const GUID&) = default;
    friend auto operator<=>(const GUID&, const GUID&) = default;
};

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" at compile time; a malformed text does not compile.
consteval GUID MakeGuid(std::string_view text)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        // A throw reached during constant evaluation is a compile error, so none of these can
        // happen at run time.
        throw "not a hex digit";
    };
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        throw "not a braced GUID";
    GUID g;
    std::size_t n = 0;
    // Starts past the opening brace and reads two digits a turn: "6B" gives 0x6B. The 36
    // characters inside the braces must yield 16 pairs, which leaves room for exactly four dashes.
    for (std::size_t i = 1; i + 1 < text.size();) {
        if (text[i] == '-') { ++i; continue; }
        if (n == 16) throw "GUID too long";
        g.bytes[n++] = static_cast<std::uint8_t>(hex(text[i]) * 16 + hex(text[i + 1]));
        i += 2;
    }
    if (n != 16) throw "GUID too short";
    return g;
}

using CLSID = GUID;
using IID = GUID;
