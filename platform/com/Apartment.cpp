/*
 * Counts initializations per thread, so a thread stays an apartment until its CoInitialize calls
 * are balanced.
 */
#include "platform/com/Apartment.h"

namespace {
thread_local int initCount = 0;
}

HRESULT CoInitialize()
{
    return initCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    // A surplus call is ignored; a negative count would upset the next CoInitialize.
    if (initCount > 0)
        --initCount;
}

bool IsApartmentThread()
{
    return initCount > 0;
}
