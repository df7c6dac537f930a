/*
 * Holds one pending description per thread; setting another before it is read replaces it.
 */
#include "platform/com/ErrorInfo.h"
#include <utility>

namespace {
thread_local std::optional<std::string> current;
}

void SetErrorInfo(std::string description)
{
    current = std::move(description);
}

std::optional<std::string> GetErrorInfo()
{
    // A plain move would leave the optional engaged, and the next read would report an error
    // again.
    return std::exchange(current, std::nullopt);
}
