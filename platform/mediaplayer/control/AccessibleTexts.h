#pragma once
// What assistive technologies read and are told for the player, in the window's language (Russian,
// as its menus): the area's name and description, each control's name, and the words for what has
// just happened.
#include "platform/mediaplayer/control/PlayerWords.h"
#include "platform/mediaplayer/desktop/Playback.h"
#include <QString>
#include <string>

namespace mediaplayer {

// What is loaded: its title tag, else its file's name; "Файл не открыт" without a file.
QString AccessibleAreaName(const Playback& playback);
// The state and, with a file, where it is ("Пауза, 0:12 из 0:30"; with `failure`, the engine's
// reason, "Не удаётся воспроизвести файл: " and that; with nothing loaded, the idle picture's hint),
// then the keys that work over the picture.
QString AccessibleAreaDescription(const Playback& playback, const std::string& failure);

// A time as a clock reads it: "0:07", "12:40", "1:02:03"; whole seconds, rounded down.
QString ClockText(double seconds);
// "12:40 из 45:00", then the chapter where the file has chapters ("глава 3: Начало"); "" without a file.
QString PositionText(const Playback& playback);
// What the player does now: "Воспроизведение" or "Пауза" with the position, "Остановлено", "Конец файла".
QString StateText(const Playback& playback);
// A file just opened: its name and, once known, its length ("Вечерний эфир, 0:30").
QString OpenedText(const Playback& playback);
QString FailureText(const std::string& reason);
QString VolumeText(const Playback& playback); // "Громкость 60"
QString MuteText(const Playback& playback);
QString FullScreenText(const Playback& playback);
inline const QString kClosedText = QStringLiteral("Файл закрыт");

inline const QString kPlayName = QStringLiteral("Воспроизведение"); // pressed while playing
inline const QString kStopName = QStringLiteral("Стоп");
inline const QString kPositionName = QStringLiteral("Позиция");
inline const QString kVolumeName = QString::fromUtf8(words::kVolume);
inline const QString kMuteName = QString::fromUtf8(words::kMuted);
inline const QString kFullScreenName = QStringLiteral("Во весь экран");

} // namespace mediaplayer
