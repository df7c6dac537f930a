#pragma once
// A local path as a file:// URL carrying its bytes exactly: every byte outside the URL's unreserved
// characters is percent-encoded as it is, whatever the locale or the bytes' encoding. A relative
// path is taken from the working directory, as the engine takes it.
#include <QString>
#include <string>

namespace mediaplayer {

QString FileUrl(const std::string& path);

} // namespace mediaplayer
