// The error kinds of the calculator. Every failure travels as one of these up
// to whoever shows it (the window's error box, the command line's output);
// each carries its message and the name of its kind.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace funkce {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

#define FUNKCE_ERROR_KIND(Kind, Base)                                              \
    class Kind : public Base {                                                     \
    public:                                                                        \
        using Base::Base;                                                          \
        const char* ClassName() const noexcept override { return #Kind; }          \
    }

FUNKCE_ERROR_KIND(EAbort, Exception);
FUNKCE_ERROR_KIND(EConvertError, Exception);
FUNKCE_ERROR_KIND(EExternal, Exception);
FUNKCE_ERROR_KIND(EMathError, EExternal);
FUNKCE_ERROR_KIND(EInvalidOp, EMathError);
FUNKCE_ERROR_KIND(EZeroDivide, EMathError);
FUNKCE_ERROR_KIND(EOverflow, EMathError);
FUNKCE_ERROR_KIND(EUnderflow, EMathError);

#undef FUNKCE_ERROR_KIND

inline constexpr const char* kInvalidOpMessage = "Invalid floating point operation";
inline constexpr const char* kZeroDivideMessage = "Floating point division by zero";
inline constexpr const char* kOverflowMessage = "Floating point overflow";
inline constexpr const char* kUnderflowMessage = "Floating point underflow";

// The text an error box shows: the message, with a final "." appended when
// the message is not empty and its last character sorts after ".".
std::string DisplayText(const Exception& error);

}  // namespace funkce
