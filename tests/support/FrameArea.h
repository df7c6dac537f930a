#pragma once
// Reading what the player drew: how much of a part of a frame is text or controller (near white).
#include <QImage>
#include <QRectF>

namespace testmedia {

// Parts of the picture area, as fractions of the frame.
inline const QRectF kWholeFrame(0.0, 0.0, 1.0, 1.0);
inline const QRectF kControllerStrip(0.0, 0.9, 1.0, 0.1); // where the controller sits
inline const QRectF kMessageCorner(0.0, 0.0, 0.5, 0.25);  // where the engine puts its messages

// The share of pixels in `area` that are near white.
inline double WhiteShare(const QImage& image, QRectF area)
{
    const QRect r(int(area.x() * image.width()), int(area.y() * image.height()),
                  int(area.width() * image.width()), int(area.height() * image.height()));
    int white = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            white += qRed(p) > 160 && qGreen(p) > 160 && qBlue(p) > 160;
        }
    return double(white) / (r.width() * r.height());
}

// Something is drawn there: more than a speck.
inline bool Shows(const QImage& image, QRectF area)
{
    return !image.isNull() && WhiteShare(image, area) > 0.01;
}

} // namespace testmedia
