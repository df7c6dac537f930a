#pragma once
// Each room of the control logs under a category of its own, which heads each of its lines
// ("mediaplayer.engine: ...") and lets QT_LOGGING_RULES quiet that room alone.
#include <QLoggingCategory>

namespace mediaplayer {

Q_DECLARE_LOGGING_CATEGORY(engineLog)
Q_DECLARE_LOGGING_CATEGORY(videoLog)
Q_DECLARE_LOGGING_CATEGORY(controlLog)

} // namespace mediaplayer
