#pragma once
// The error kinds; what() is the exact message shown to the user.

#include <exception>
#include <new>
#include <string>
#include <utility>

namespace uc3842 {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }
    // The whole message, also when the text it names holds a NUL byte.
    const std::string& Message() const noexcept { return m_message; }

private:
    std::string m_message;
};

// A field text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Faults reported by the processor.
class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// The message that the error report shows for an error that left an event handler.
inline std::string ReportedMessage(const std::exception& error) {
    // The whole message: a field text may hold a NUL character, where what() would stop.
    if (const auto* ours = dynamic_cast<const Exception*>(&error)) return ours->Message();
    // The library's own text, "std::bad_alloc", says nothing to a designer.
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "Out of memory";
    return error.what();
}

} // namespace uc3842
