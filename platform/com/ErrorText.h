#pragma once
#include "platform/com/Types.h"
#include <string>

// The system's text for a result code, or "OLE error xxxxxxxx" (hexadecimal) where it has none.
std::string OleErrorText(HRESULT hr);
