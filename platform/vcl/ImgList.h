#pragma once
// Pictures for menus, each followed by its greyed copy for the disabled look.
#include "Classes.h"
#include <QIcon>
#include <QImage>
#include <vector>

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner) : TComponent(AOwner) {}

    int Width = 16;
    int Height = 16;
    int Count() const { return static_cast<int>(images_.size()); }
    const QImage& Image(int index) const { return images_.at(static_cast<std::size_t>(index)); }
    // The picture at `index`, with the next one as its disabled look when that is its greyed copy.
    QIcon Icon(int index) const;

    bool ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader) override;

private:
    std::vector<QImage> images_;

    void AddPictures(const std::vector<std::string>& resources);
};

// The picture in shades of grey, paler, with its transparency kept.
QImage Greyed(const QImage& picture);
