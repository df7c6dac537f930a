/*
 * Gives failed COM calls their message, taken from the result code or from the description the
 * call left behind.
 */
#include "platform/vcl/SysUtils.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ErrorText.h"

EOleSysError::EOleSysError(HRESULT code) : EOleSysError(OleErrorText(code), code) {}

EOleSysError::EOleSysError(std::string message, HRESULT code) : EOleError(std::move(message)), ErrorCode(code) {}

void OleCheck(HRESULT result)
{
    auto description = GetErrorInfo(); // taken on success too: it belongs to this call only
    // Success codes other than S_OK, such as S_FALSE, return here too.
    if (!FAILED(result))
        return;
    if (description)
        throw EOleException(std::move(*description), result);
    throw EOleSysError(result);
}
