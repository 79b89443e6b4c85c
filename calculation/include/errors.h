// SPDX-License-Identifier: MIT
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

// Every error class in one table: its name, the class it derives from, and
// the message it is raised with ("%s" stands for the text that failed; none
// where the calculator never raises the class itself). ErrorKind's values
// name their classes in error_kind.cpp; nothing else spells a name or a
// message.
#define FUNKCE_ERROR_CLASSES(X)                                             \
    X(EAbort, Exception, "")                                                \
    X(EConvertError, Exception, "'%s' is not a valid floating point value") \
    X(EExternal, Exception, "")                                             \
    X(EMathError, EExternal, "")                                            \
    X(EInvalidOp, EMathError, "Invalid floating point operation")           \
    X(EZeroDivide, EMathError, "Floating point division by zero")           \
    X(EOverflow, EMathError, "Floating point overflow")                     \
    X(EUnderflow, EMathError, "")

#define FUNKCE_ERROR_CLASS(Kind, Base, message)                                \
    class Kind : public Base {                                                 \
    public:                                                                    \
        static constexpr const char* kClassName = #Kind;                       \
        static constexpr const char* kMessage = message;                       \
        using Base::Base;                                                      \
        const char* ClassName() const noexcept override { return kClassName; } \
    };
FUNKCE_ERROR_CLASSES(FUNKCE_ERROR_CLASS)
#undef FUNKCE_ERROR_CLASS

// The text an error box shows: the message, with a final "." appended when
// the message is not empty and its last character sorts after ".".
std::string DisplayText(const Exception& error);

}  // namespace funkce
