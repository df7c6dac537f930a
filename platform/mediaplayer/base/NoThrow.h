#pragma once
// Keeps exceptions from crossing into Qt's event loop, libmpv's threads or the COM caller.
#include "platform/mediaplayer/base/LogCategories.h"
#include "platform/com/Types.h"
#include <QtGlobal>
#include <exception>
#include <new>

namespace mediaplayer {

template <class F>
void RunGuarded(const char* where, F&& f) noexcept
{
    try {
        f();
    } catch (const std::exception& e) {
        qCWarning(engineLog, "%s failed: %s", where, e.what());
    } catch (...) {
        qCWarning(engineLog, "%s failed", where);
    }
}

// A read for a caller outside (the bus, assistive technologies): a failure is logged and answered
// with an empty value.
template <class F>
auto ReadGuarded(const char* what, F&& read) noexcept -> decltype(read())
{
    decltype(read()) value{};
    RunGuarded(what, [&] { value = read(); });
    return value;
}

template <class F>
HRESULT ResultGuarded(F&& f) noexcept
{
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace mediaplayer
