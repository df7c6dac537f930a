#include "platform/mediaplayer/desktop/FileUrl.h"
#include <QByteArray>
#include <memory>
#include <unistd.h>

namespace mediaplayer {
namespace {

std::string WorkingDirectory()
{
    // Given no buffer, getcwd allocates one with malloc, hence free as the deleter; on failure it
    // returns null and the root stands in.
    const std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    return cwd ? std::string(cwd.get()) : std::string("/");
}

std::string Absolute(const std::string& path)
{
    if (path.starts_with('/'))
        return path;
    const std::string relative = path.starts_with("./") ? path.substr(2) : path;
    std::string dir = WorkingDirectory();
    if (!dir.ends_with('/'))
        dir += '/';
    return dir + relative;
}

} // namespace

QString FileUrl(const std::string& path)
{
    const std::string absolute = Absolute(path);
    // Slashes are exempted so that they still separate the path's parts.
    const QByteArray encoded = QByteArray(absolute.data(), qsizetype(absolute.size())).toPercentEncoding("/");
    return QStringLiteral("file://") + QString::fromLatin1(encoded);
}

} // namespace mediaplayer
