#pragma once
// The words the player says both on screen and to assistive technologies, in the window's language
// (Russian, as its menus): one place for each, so the two never differ.

namespace mediaplayer::words {

inline constexpr char kCannotPlay[] = "Не удаётся воспроизвести файл";
inline constexpr char kVolume[] = "Громкость";
inline constexpr char kMuted[] = "Без звука";
inline constexpr char kSoundOn[] = "Звук включён";
// With nothing loaded: where a file is opened, and that one can be dropped.
inline constexpr char kOpenHint[] = "Откройте файл: Меню → Открыть";
inline constexpr char kDropHint[] = "или перетащите его сюда";

} // namespace mediaplayer::words
