#pragma once
// The control's saved-state block: a header, 23 typed values in a fixed order, then the extent.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace mediaplayer {

struct SavedFlag {
    bool value = false;
    friend bool operator==(const SavedFlag&, const SavedFlag&) = default;
};

// One stored value; the alternative says its type code: text 8, real 5, integer 3, flag 11.
using SavedValue = std::variant<std::u16string, double, std::int32_t, SavedFlag>;

struct SavedExtent {
    std::int32_t width = 0; // hundredths of a millimetre
    std::int32_t height = 0;
    friend bool operator==(const SavedExtent&, const SavedExtent&) = default;
};

struct SavedState {
    std::vector<SavedValue> values; // always kSavedValueCount, each of the type its position requires
    SavedExtent extent;
};

inline constexpr std::size_t kSavedValueCount = 23;

// Strict: any deviation from the layout (length, header, type codes, text framing,
// the type expected at each position, bytes left over) gives nothing.
std::optional<SavedState> ParseSavedState(std::span<const std::byte> block);

} // namespace mediaplayer
