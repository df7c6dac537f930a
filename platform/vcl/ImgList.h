#pragma once
// Pictures for menus, each followed by its greyed copy for the disabled look. Each picture names a
// folder of sizes of its design (PictureSizes.h), one of them Width x Height; the others are drawn
// on screens scaled above 1×.
#include "platform/vcl/Classes.h"
#include <QIcon>
#include <QImage>
#include <vector>

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner) : TComponent(AOwner) {}

    int Width = 16;
    int Height = 16;
    int Count() const { return static_cast<int>(images_.size()); }
    // The picture at `index` at Width x Height.
    const QImage& Image(int index) const { return images_.at(static_cast<std::size_t>(index)); }
    // The picture at `index` in all its sizes, with the next one as its disabled look when that is
    // its greyed copy.
    QIcon Icon(int index) const;

    bool ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader) override;

private:
    std::vector<QImage> images_;
    std::vector<std::vector<QImage>> sizes_; // of each image, its own among them

    void AddPictures(const std::vector<std::string>& resources);
};

// The picture in shades of grey, paler, with its transparency kept.
QImage Greyed(const QImage& picture);
