#pragma once
// The host side of the media player control: created by its class id, given its saved state by the
// container, then driven through two operations, a URL write and close.
#include "platform/com/Interfaces.h"
#include "platform/vcl/OleCtrls.h"
#include <string>

class TWindowsMediaPlayer : public TOleControl {
public:
    explicit TWindowsMediaPlayer(TComponent* AOwner);

    // Write-only: `wmp1->URL = path;` hands the player a media address, which it opens and plays.
    class URLProperty {
    public:
        explicit URLProperty(TWindowsMediaPlayer& player) : player_(player) {}
        URLProperty& operator=(const std::u16string& url);

    private:
        TWindowsMediaPlayer& player_;
    } URL{*this};

    // Stops playback and lets go of the media; a failure is ignored.
    void close();

private:
    ComPtr<IWMPCore> core_;
};
