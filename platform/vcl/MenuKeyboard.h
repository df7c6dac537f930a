#pragma once
// Keyboard access to a window's menu bar without accelerators: F10 or a lone Alt press and release
// puts the bar into keyboard mode (first title highlighted), arrows move, Enter, Up or Down opens a
// menu, Esc leaves; pressed again, F10 or Alt leave too. It works with any Qt style and wherever the
// window's focus is, native child windows such as the player's video included, and gives the
// keyboard back to whoever had it once the menus, and whatever their command showed, have closed.
class QMenuBar;

// A menu bar with that keyboard access.
QMenuBar* NewKeyboardMenuBar();

// Wraps the application's style, whichever it is, so that menus take part in keyboard mode: Qt
// runs its menu bar keyboard mode only under styles that ask for it.
void UseKeyboardMenuStyle();
