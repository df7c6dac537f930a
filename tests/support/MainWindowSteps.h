#pragma once
// The main window's parts and commands by what they are, for tests and benchmarks. The form keeps
// its designer's names (N2, N4, ...): only this file knows which menu item is which. Each command
// is chosen as a click on its menu item chooses it: its action is triggered.
#include "platform/vcl/ImgList.h"
#include "player/WindowsMediaPlayer.h"
#include "ui/Unit1.h"
#include <QAction>

namespace testmedia {

// The player control on the form.
inline TWindowsMediaPlayer* FormPlayer() { return Form1->wmp1; }

// The glyphs of the menu's items, each in colour and then in grey.
inline TImageList* MenuGlyphs() { return Form1->ImageList1; }

// "Открыть", the first item of the first menu; choosing it returns once its dialog is answered.
inline QAction* OpenItem() { return Form1->N2->Action(); }
inline void ChooseOpen() { OpenItem()->trigger(); }

// Close: the player lets go of its file; the list stays.
inline void ChooseClose() { Form1->N7->Action()->trigger(); }

// Exit: the process ends at once, with status 1.
inline void ChooseExit() { Form1->N4->Action()->trigger(); }

// About: returns once its box is answered.
inline void ChooseAbout() { Form1->N6->Action()->trigger(); }

} // namespace testmedia
