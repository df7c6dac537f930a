#pragma once
// What the player writes over the picture, in the window's language (control/PlayerWords.h).
// The engine's keys show English messages ("Volume: 54%", "Audio: no"), fixed in the engine; each
// key below is bound anew to the same command without its message, and to ours, in which the
// engine fills in the value as it shows it. What is left in the engine's own English: screenshots'
// messages (the engine words whether the file was written), the units of the delays ("ms"), the
// track and playlist lists (F8, F9), the statistics page (i, I) and the rarely used keys (zoom and
// pan with Alt, u, V, Alt+v, T, E).
#include <string>

namespace mediaplayer {

// Lines for the engine's input configuration, one binding each. Each key whose result a screen
// reader is not told anyway also sends the player the same words, filled in, as a message named
// kSaidMessage and the words.
std::string WordedKeyBindings();
inline constexpr char kSaidMessage[] = "said:";

// The engine's own words for why a file could not be played ("unrecognized file format"), in
// ours; words it has that we do not know are passed on as they are.
std::string FailureReasonWords(const std::string& engineWords);

} // namespace mediaplayer
