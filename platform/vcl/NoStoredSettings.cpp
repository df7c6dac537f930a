#include "platform/vcl/NoStoredSettings.h"
#include <QSettings>

void KeepToolkitSettingsInMemory()
{
    // "/dev/null" is a device, never a folder: the file under it cannot be opened, and making the
    // folder fails, so Qt reads nothing and its write ends in an access error before touching disk.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}
