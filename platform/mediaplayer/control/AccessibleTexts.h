#pragma once
// What assistive technologies read for the player, in the window's language (Russian, as its
// menus): the area's name and description, and each control's name.
#include "platform/mediaplayer/desktop/Playback.h"
#include <QString>
#include <string>

namespace mediaplayer {

// What is loaded: its title tag, else its file's name; "Файл не открыт" without a file.
QString AccessibleAreaName(const Playback& playback);
// The state ("Воспроизведение", "Пауза", "Остановлено", or "Не удаётся воспроизвести файл: " and
// `failure`, the engine's reason, where one is shown), then the keys that work over the picture.
QString AccessibleAreaDescription(const Playback& playback, const std::string& failure);

inline const QString kPlayName = QStringLiteral("Воспроизведение"); // pressed while playing
inline const QString kStopName = QStringLiteral("Стоп");
inline const QString kPositionName = QStringLiteral("Позиция");
inline const QString kVolumeName = QStringLiteral("Громкость");
inline const QString kMuteName = QStringLiteral("Без звука");
inline const QString kFullScreenName = QStringLiteral("Во весь экран");

} // namespace mediaplayer
