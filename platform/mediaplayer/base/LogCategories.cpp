#include "platform/mediaplayer/base/LogCategories.h"

namespace mediaplayer {

Q_LOGGING_CATEGORY(engineLog, "mediaplayer.engine")
Q_LOGGING_CATEGORY(videoLog, "mediaplayer.video")
Q_LOGGING_CATEGORY(controlLog, "mediaplayer.control")

} // namespace mediaplayer
