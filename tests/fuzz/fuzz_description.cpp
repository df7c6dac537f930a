// The window-description parser on any text: it gives a description or a read error, nothing else
// (no other exception, no crash, no stack overflow however deep the nesting), and every value it
// gives can be asked for as any kind.
#include "platform/vcl/Description.h"
#include "platform/vcl/SysUtils.h"
#include <cstddef>
#include <cstdint>

namespace {

void ReadEveryWay(const PropertyValue& value)
{
    const auto attempt = [](auto read) {
        try {
            read();
        } catch (const EReadError&) {
        }
    };
    attempt([&] { value.AsInt(); });
    attempt([&] { value.AsString(); });
    attempt([&] { value.AsIdent(); });
    attempt([&] { value.AsBool(); });
    attempt([&] { value.AsSet(); });
    attempt([&] { value.AsList(); });
    attempt([&] { value.AsBinary(); });
}

void ReadEveryValue(const DescribedObject& object)
{
    for (const DescribedProperty& property : object.properties)
        ReadEveryWay(property.value);
    for (const DescribedObject& child : object.children)
        ReadEveryValue(child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DescribedObject root;
    try {
        root = ParseDescription({reinterpret_cast<const char*>(data), size});
    } catch (const EReadError&) {
        return 0;
    }
    ReadEveryValue(root);
    return 0;
}
