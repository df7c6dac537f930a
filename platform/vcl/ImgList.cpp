#include "ImgList.h"
#include "Description.h"
#include "SysUtils.h"
#include <QPixmap>

QImage Greyed(const QImage& picture)
{
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = 128 + qGray(row[x]) / 2;
            row[x] = qRgba(level, level, level, qAlpha(row[x]));
        }
    }
    return grey;
}

QIcon TImageList::Icon(int index) const
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(Image(index)), QIcon::Normal);
    if (index % 2 == 0 && index + 1 < Count())
        icon.addPixmap(QPixmap::fromImage(Image(index + 1)), QIcon::Disabled);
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
        QImage picture(QString::fromStdString(resource));
        if (picture.isNull())
            throw EReadError("Picture " + resource + " not found");
        if (picture.width() != Width || picture.height() != Height)
            throw EReadError("Picture " + resource + " is not " + std::to_string(Width) + " x "
                             + std::to_string(Height));
        images_.push_back(picture);
        images_.push_back(Greyed(picture));
    }
}
