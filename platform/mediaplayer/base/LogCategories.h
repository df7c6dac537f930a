#pragma once
// The control's log categories: the engine's, the video's, and the control's (control/ and desktop/).
// The category heads each line ("mediaplayer.engine: ...") and lets QT_LOGGING_RULES quiet it alone.
#include <QLoggingCategory>

namespace mediaplayer {

Q_DECLARE_LOGGING_CATEGORY(engineLog)
Q_DECLARE_LOGGING_CATEGORY(videoLog)
Q_DECLARE_LOGGING_CATEGORY(controlLog)

} // namespace mediaplayer
