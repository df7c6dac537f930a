#pragma once
// The few COM interfaces between the program and its player control, each with only the methods used.
#include "platform/com/DroppedFiles.h"
#include "platform/com/Unknown.h"
#include <cstddef>
#include <span>
#include <string>

class QWidget;

struct IDispatch : IUnknown {
    static constexpr IID iid = MakeGuid("{00020400-0000-0000-C000-000000000046}");
    // A dispatch property-put carrying one wide string.
    virtual HRESULT PutProperty(DISPID id, const std::u16string& value) = 0;
};

struct IPersistStreamInit : IUnknown {
    static constexpr IID iid = MakeGuid("{7FD52380-4E07-101B-AE2D-08002B2EC713}");
    virtual HRESULT Load(std::span<const std::byte> stream) = 0;
};

struct IOleObject : IUnknown {
    static constexpr IID iid = MakeGuid("{00000112-0000-0000-C000-000000000046}");
    // Creates the control's window as a child filling `site` and makes it live.
    virtual HRESULT InPlaceActivate(QWidget* site) = 0;
};

// Files dropped anywhere on the host's window are put to its control at each step of the drag: what
// the control makes of them is the step's answer. OpenAsMedia: nothing of the control's, the host
// opens them; AddAsSubtitles: the control's, which it takes as the drag is let go.
struct IDropFiles : IUnknown {
    static constexpr IID iid = MakeGuid("{5D0A7C3E-91B4-4F2A-8E6D-2B7C1F9A4E08}");
    // `files`: local paths, byte for byte, never none.
    virtual HRESULT UseOfDrop(std::span<const std::string> files, DropStep step, DropUse* use) = 0;
};

struct IWMPCore : IDispatch {
    static constexpr IID iid = MakeGuid("{D84CCA99-CCE2-11D2-9ECC-0000F8085981}");
    virtual HRESULT close() = 0;
};

// The media player control: the class id it is created by and registered under, and the dispatch
// id of its URL property (write-only here: the file to play, as wide text).
inline constexpr CLSID CLSID_WindowsMediaPlayer = MakeGuid("{6BF52A52-394A-11D3-B153-00C04F79FAA6}");
inline constexpr DISPID DISPID_WMPCORE_URL = 1;
