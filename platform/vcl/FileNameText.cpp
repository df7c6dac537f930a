#include "platform/vcl/FileNameText.h"
#include <QStringDecoder>
#include <array>

namespace {

// Windows-1251 from 0x80 to 0xBF; 0 where it defines nothing. From 0xC0 on it is А to я in order.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

QString Windows1251(std::string_view bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char16_t letter = byte < 0x80 ? byte : byte >= 0xC0 ? char16_t(0x0410 + byte - 0xC0) : kUpperHalf[byte - 0x80];
        if (letter)
            text += QChar(letter);
        else
            text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper(); // always two digits: 0x80 and up
    }
    return text;
}

QString PartText(std::string_view part)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(QByteArrayView(part.data(), qsizetype(part.size())));
    return utf8.hasError() ? Windows1251(part) : text;
}

} // namespace

QString FileNameText(std::string_view bytes)
{
    QString text;
    for (std::size_t start = 0;;) {
        const std::size_t slash = bytes.find('/', start);
        text += PartText(bytes.substr(start, slash - start));
        if (slash == std::string_view::npos)
            return text;
        text += QLatin1Char('/');
        start = slash + 1;
    }
}
