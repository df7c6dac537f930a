/*
 * Turns picture resources into pairs of entries, a picture at an even index and its greyed copy
 * right after it, and builds icons from them. Reading Pictures fills two vectors kept in step, one
 * with the image at Width x Height, one with all sizes. Width and Height must be read before
 * Pictures, which is checked against them at once.
 */
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Description.h"
#include "platform/vcl/PictureSizes.h"
#include "platform/vcl/SysUtils.h"
#include <algorithm>
#include <QPixmap>

QImage Greyed(const QImage& picture)
{
    // One unpremultiplied QRgb per pixel, as the row cast and qRgba below need.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Maps 0..255 to 128..255: black becomes 128, 100 becomes 178, white 128 + 127 = 255,
            // so no level overflows.
            const int level = 128 + qGray(row[x]) / 2;
            row[x] = qRgba(level, level, level, qAlpha(row[x]));
        }
    }
    return grey;
}

QIcon TImageList::Icon(int index) const
{
    QIcon icon;
    for (const QImage& size : sizes_.at(static_cast<std::size_t>(index)))
        icon.addPixmap(QPixmap::fromImage(size), QIcon::Normal);
    // Index 4 takes 5 as its disabled look; 5, itself grey, gets none.
    if (index % 2 == 0 && index + 1 < Count())
        for (const QImage& size : sizes_.at(static_cast<std::size_t>(index + 1)))
            icon.addPixmap(QPixmap::fromImage(size), QIcon::Disabled);
    return icon;
}

bool TImageList::ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader)
{
    if (name == "Width")
        Width = value.AsInt();
    else if (name == "Height")
        Height = value.AsInt();
    else if (name == "AllocBy")
        value.AsInt(); // the growth step of fixed-size storage; checked only, the list grows as it needs
    else if (name == "Pictures")
        AddPictures(value.AsList());
    else
        return TComponent::ReadProperty(name, value, reader);
    return true;
}

void TImageList::AddPictures(const std::vector<std::string>& resources)
{
    for (const std::string& resource : resources) {
        const std::vector<QImage> sizes = ReadPictureSizes(resource);
        if (sizes.empty())
            throw EReadError("Picture " + resource + " not found");
        const auto own = std::find_if(sizes.begin(), sizes.end(),
                                      [&](const QImage& p) { return p.width() == Width && p.height() == Height; });
        if (own == sizes.end())
            throw EReadError("Picture " + resource + " has no size of " + std::to_string(Width) + " x "
                             + std::to_string(Height));
        std::vector<QImage> greyed;
        for (const QImage& size : sizes)
            greyed.push_back(Greyed(size));
        // Both checks come first, so a picture that fails them adds nothing and the pairs stay
        // whole.
        images_.push_back(*own);
        images_.push_back(Greyed(*own));
        sizes_.push_back(sizes);
        sizes_.push_back(std::move(greyed));
    }
}
