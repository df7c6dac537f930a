// The saved-state parser on any bytes: it accepts or refuses without a crash, and what it accepts
// is a full set of values whose encoding reads back to the very same encoding.
#include "platform/mediaplayer/control/SavedState.h"
#include "tests/support/SavedStateBytes.h"
#include <cstdlib>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto state = mediaplayer::ParseSavedState({reinterpret_cast<const std::byte*>(data), size});
    if (!state)
        return 0;
    if (state->values.size() != mediaplayer::kSavedValueCount)
        std::abort();
    // Bytes, not values, are compared: a stored real may be NaN, which equals nothing.
    const auto encoded = testmedia::EncodeSavedState(state->values, state->extent);
    const auto again = mediaplayer::ParseSavedState(encoded);
    if (!again || testmedia::EncodeSavedState(again->values, again->extent) != encoded)
        std::abort();
    return 0;
}
