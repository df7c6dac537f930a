// Any bytes survive the trip to wide text and back exactly; any wide text converts to bytes.
#include "platform/com/WideText.h"
#include <cstdint>
#include <cstring>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string wide = WideFromBytes(bytes);
    if (wide.size() > bytes.size() || BytesFromWide(wide) != bytes)
        std::abort();
    // The same input read as UTF-16 units: whatever they hold, they become bytes.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    BytesFromWide(units);
    return 0;
}
