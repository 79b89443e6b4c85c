// SPDX-License-Identifier: MIT
// The error kinds of the calculator. Every failure travels as one of these up
// to whoever shows it (the window's error box, the command line's output);
// each carries its message and the name of its kind.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "error_kind.h"

namespace funkce {

class Exception : public std::exception {
public:
    // `userText`: where the message repeats the user's text, if it does (a
    // place that does not lie within the message is ignored).
    explicit Exception(std::string message, std::optional<UserTextPlace> userText = std::nullopt)
        : message_(std::move(message)) {
        if (userText && userText->start <= message_.size() && userText->length <= message_.size() - userText->start)
            userText_ = userText;
    }
    const std::string& Message() const noexcept { return message_; }
    // The place of the user's text in the message; none where the message
    // repeats none, so that a reader never has to search the message for it.
    std::optional<UserTextPlace> UserText() const noexcept { return userText_; }
    const char* what() const noexcept override { return message_.c_str(); }
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
    std::optional<UserTextPlace> userText_;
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

// The text an error box shows (DisplayText of error_kind.h): the user's text
// keeps its place (Exception::UserText).
inline std::string DisplayText(const Exception& error) { return DisplayText(error.Message()); }

}  // namespace funkce
