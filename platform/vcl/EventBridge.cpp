/*
 * Calls a handler if one is set and passes whatever it throws to Application, which must exist by
 * then.
 */
#include "platform/vcl/EventBridge.h"
#include "platform/vcl/Forms.h"

void CallHandler(const TNotifyEvent& handler, TObject* sender) noexcept
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
        Application->HandleException(std::current_exception());
    }
}
