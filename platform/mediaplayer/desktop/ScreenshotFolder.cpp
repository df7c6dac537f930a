#include "platform/mediaplayer/desktop/ScreenshotFolder.h"
#include <QFile>
#include <QStandardPaths>

namespace mediaplayer {

std::string ScreenshotFolder()
{
    // Qt reads the desktop's user-dirs.dirs and answers ~/Pictures when it names none.
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)).toStdString();
}

} // namespace mediaplayer
