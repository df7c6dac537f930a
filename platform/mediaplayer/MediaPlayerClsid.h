#pragma once
#include "platform/com/Types.h"

// The class id the media player control is registered under.
inline constexpr CLSID kMediaPlayerClsid = MakeGuid("{6BF52A52-394A-11D3-B153-00C04F79FAA6}");
