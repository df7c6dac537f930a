#pragma once
// What a failing call says went wrong, left for its caller beside the failing result code: COM's
// error object, reduced to its description. One per thread; reading it clears it, so a caller sees
// only what the call it just made left.
#include <optional>
#include <string>

void SetErrorInfo(std::string description);
std::optional<std::string> GetErrorInfo();
