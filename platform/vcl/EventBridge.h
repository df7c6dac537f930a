#pragma once
// The one place where control comes back from Qt into program code: whatever a handler throws stops
// here and goes to the application's error box, so no exception ever unwinds through Qt.
#include "platform/vcl/Classes.h"

void CallHandler(const TNotifyEvent& handler, TObject* sender) noexcept;
