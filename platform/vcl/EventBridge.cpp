#include "EventBridge.h"
#include "Forms.h"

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
