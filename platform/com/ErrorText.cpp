/*
 * Turns a result code into text by a linear search of a small fixed table, falling back to the
 * code in hexadecimal.
 */
#include "platform/com/ErrorText.h"
#include <cstdio>

namespace {
struct Known {
    HRESULT code;
    const char* text;
};

// The codes this program can meet, with the texts the system gives them.
constexpr Known known[] = {
    {E_FAIL, "Unspecified error"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_INVALIDARG, "The parameter is incorrect"},
    {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {CO_E_NOTINITIALIZED, "CoInitialize has not been called"},
    {DISP_E_MEMBERNOTFOUND, "Member not found"},
};
}

std::string OleErrorText(HRESULT hr)
{
    for (const Known& k : known)
        if (k.code == hr)
            return k.text;
    char buf[32];
    // The cast shows the code's bit pattern rather than a negative number. Codes absent from the
    // table come here even when they mean success: S_FALSE gives "OLE error 00000001".
    std::snprintf(buf, sizeof buf, "OLE error %.8x", static_cast<unsigned>(hr));
    return buf;
}
