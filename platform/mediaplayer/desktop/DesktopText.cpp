/*
 * Decodes the bytes, then rebuilds the text one code point at a time, dropping, replacing or
 * copying each until the limit is reached.
 */
#include "platform/mediaplayer/desktop/DesktopText.h"
#include <QList>

namespace mediaplayer {
namespace {

bool Directional(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString DesktopText(std::string_view bytes)
{
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    QString fit;
    qsizetype characters = 0;
    for (const char32_t c : text.toUcs4()) { // whole characters, surrogate pairs joined
        if (Directional(c))
            continue;
        // Tested before adding, so exactly 1000 characters pass whole and the ellipsis comes only
        // with a 1001st; dropped directional characters do not count.
        if (characters == kLongestDesktopText) {
            fit += QChar(0x2026);
            break;
        }
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        fit += control ? QString(QChar(' ')) : QString::fromUcs4(&c, 1);
        ++characters;
    }
    return fit;
}

} // namespace mediaplayer
