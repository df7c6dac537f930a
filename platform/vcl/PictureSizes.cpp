/*
 * Reads a folder's files either as decoded images in order of width or as one icon that refers to
 * them by path, skipping files Qt cannot read as pictures.
 */
#include "platform/vcl/PictureSizes.h"
#include <QDir>
#include <QImageReader>
#include <algorithm>

namespace {

QStringList Files(const std::string& folder)
{
    QDir dir(QString::fromStdString(folder));
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files))
        files << dir.filePath(name);
    return files;
}

} // namespace

std::vector<QImage> ReadPictureSizes(const std::string& folder)
{
    std::vector<QImage> sizes;
    for (const QString& file : Files(folder))
        if (QImage picture(file); !picture.isNull())
            sizes.push_back(picture);
    // The folder lists by name, which puts 128.png before 16.png, so the order has to come from
    // the widths.
    std::sort(sizes.begin(), sizes.end(), [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    return sizes;
}

QIcon IconInSizes(const std::string& folder)
{
    QIcon icon;
    for (const QString& file : Files(folder))
        if (const QSize size = QImageReader(file).size(); size.isValid()) // the header only
            icon.addFile(file, size);
    return icon;
}
