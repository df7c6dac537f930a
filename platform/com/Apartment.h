#pragma once
#include "platform/com/Types.h"

// Marks the calling thread as a single-threaded apartment; controls can be created only there.
HRESULT CoInitialize();
void CoUninitialize();
bool IsApartmentThread();
