#pragma once
// On Wayland, Qt asks the compositor to activate the window each time the focus moves inside it
// (a widget focused, the menu bar taking the keyboard), and the compositor's answer comes some time
// later: keys a test sends at once may meet that focus change in the middle of a menu, which
// closes it. Returns once the compositor has answered all that was asked so far, as a person's
// next key would come. Does nothing on other window systems.
namespace testmedia {

void SettleWindowSystem();

} // namespace testmedia
