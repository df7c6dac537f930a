#include "SysUtils.h"
#include "platform/com/ErrorText.h"

EOleSysError::EOleSysError(HRESULT code)
    : EOleError(OleErrorText(code)), ErrorCode(code)
{
}

void OleCheck(HRESULT result)
{
    if (FAILED(result))
        throw EOleSysError(result);
}
