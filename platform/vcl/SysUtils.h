#pragma once
// The exception family every failure in the program travels as.
#include "platform/com/Types.h"
#include <stdexcept>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    std::string Message;
};

// A list read or written outside its bounds.
class EListError : public Exception {
    using Exception::Exception;
};

// A list that cannot grow.
class EStringListError : public Exception {
    using Exception::Exception;
};

// A window description that cannot be read.
class EReadError : public Exception {
    using Exception::Exception;
};

// A failing OLE operation without a result code of its own.
class EOleError : public Exception {
    using Exception::Exception;
};

// A failing COM call, carrying its result code and the system's text for it.
class EOleSysError : public EOleError {
public:
    explicit EOleSysError(HRESULT code);
    HRESULT ErrorCode;

protected:
    EOleSysError(std::string message, HRESULT code);
};

// A failing COM call whose object said what went wrong: its words in place of the system's text.
class EOleException : public EOleSysError {
public:
    EOleException(std::string description, HRESULT code) : EOleSysError(std::move(description), code) {}
};

// Raises, for a failing result, EOleException when the call left a description (GetErrorInfo),
// else EOleSysError.
void OleCheck(HRESULT result);
