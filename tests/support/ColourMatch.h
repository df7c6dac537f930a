#pragma once
// Whether a pixel shows an expected colour. Decoding, scaling and JPEG each shift a solid colour a
// little, so a pixel matches within a margin on each channel.
#include <QColor>
#include <QImage>
#include <cstdlib>

namespace testmedia {

inline constexpr int kColourMargin = 24;

inline bool NearColour(QColor actual, QColor expected, int margin = kColourMargin)
{
    return std::abs(actual.red() - expected.red()) <= margin && std::abs(actual.green() - expected.green()) <= margin
        && std::abs(actual.blue() - expected.blue()) <= margin;
}

// The pixel at the image's centre, where a solid frame or cover shows its colour.
inline QColor CentreColour(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace testmedia
