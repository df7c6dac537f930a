#pragma once
// Builds saved-state blocks for the control, with any of its values changed.
#include "platform/mediaplayer/control/SavedState.h"
#include <cstddef>
#include <vector>

namespace testmedia {

// The 23 values of the host's usual block, in order.
std::vector<mediaplayer::SavedValue> DefaultSavedValues();

// Writes values (texts with their terminating NUL, empty ones as count 2) and the extent.
std::vector<std::byte> EncodeSavedState(const std::vector<mediaplayer::SavedValue>& values,
                                        mediaplayer::SavedExtent extent = {20532, 12144});

// The host's usual block, with each pair (1-based position, value) replaced.
std::vector<std::byte> SavedStateWith(std::initializer_list<std::pair<int, mediaplayer::SavedValue>> changes);

} // namespace testmedia
