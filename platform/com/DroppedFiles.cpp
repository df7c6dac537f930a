#include "platform/com/DroppedFiles.h"
#include <QUrl>
#include <optional>
#include <sys/stat.h>

namespace {

// The path of a file: URL on this machine, byte for byte: its escapes are decoded to bytes here, as
// QUrl would turn bytes that are not UTF-8 into U+FFFD. Nothing for another scheme, for a host
// other than this one (a network place: QUrl calls it local all the same) and for a path that
// holds a NUL, which would name one file in the list and open another.
std::optional<QByteArray> LocalPath(const QUrl& url)
{
    if (url.scheme() != QLatin1String("file"))
        return std::nullopt;
    if (const QString host = url.host(); !host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty() || path.contains('\0'))
        return std::nullopt;
    return path;
}

} // namespace

std::vector<std::string> DroppedLocalFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        const std::optional<QByteArray> path = LocalPath(url);
        struct stat status{};
        if (!path || (stat(path->constData(), &status) == 0 && S_ISDIR(status.st_mode)))
            return {};
        files.push_back(path->toStdString());
    }
    return files;
}

Qt::DropAction ReadingAction(Qt::DropActions offered)
{
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction})
        if (offered & action)
            return action;
    return Qt::IgnoreAction;
}
