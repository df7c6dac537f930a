/*
 * Turns the host's two operations into calls on the control: a URL write becomes a property put
 * through the default dispatch, checked by OleCheck, while close goes through the IWMPCore
 * interface. The class is registered by name during static initialisation.
 */
#include "player/WindowsMediaPlayer.h"
#include "platform/vcl/Reader.h"
#include "platform/vcl/SysUtils.h"

namespace {
[[maybe_unused]] const bool registered =
    (RegisterComponentClass<TWindowsMediaPlayer>("TWindowsMediaPlayer"), true);
}

TWindowsMediaPlayer::TWindowsMediaPlayer(TComponent* AOwner) : TOleControl(AOwner, CLSID_WindowsMediaPlayer) {}

TWindowsMediaPlayer::URLProperty& TWindowsMediaPlayer::URLProperty::operator=(const std::u16string& url)
{
    OleCheck(player_.DefaultDispatch().PutProperty(DISPID_WMPCORE_URL, url));
    return *this;
}

void TWindowsMediaPlayer::close()
{
    // The interface is queried on the first close and kept in core_ for later ones; if the query
    // fails there is nothing to call, so close returns quietly.
    if (!core_ && FAILED(QueryControl(core_)))
        return;
    core_->close();
}
