// SPDX-License-Identifier: MIT
#include "error_kind.h"

#include <iterator>

#include "errors.h"

namespace funkce {
namespace {

// One row per ErrorKind: the class's name and message template, and a function that throws an
// object of that class built from a finished message.
struct KindEntry {
    const char* className;
    const char* message;
    void (*raise)(const ErrorMessage& message);  // throws; none for kNone
};

template <class Error>
constexpr KindEntry EntryOf() {
    // The lambda captures nothing, so it converts to the plain function pointer `raise`; it throws
    // `Error` with the whole text and where the user's text sits in it.
    return {Error::kClassName, Error::kMessage,
            [](const ErrorMessage& message) { throw Error(message.Whole(), message.Place()); }};
}

// The class of each kind, in the order of ErrorKind.
constexpr KindEntry kKinds[] = {
    {"", "", nullptr}, EntryOf<EConvertError>(), EntryOf<EInvalidOp>(), EntryOf<EZeroDivide>(), EntryOf<EOverflow>(),
};
// Ties the table's length to the enumeration: a row missing or extra relative to kOverflow's
// position stops the build.
static_assert(std::size(kKinds) == static_cast<std::size_t>(ErrorKind::kOverflow) + 1);

// No bounds check: `kind` must be one of the enumerators the table covers.
const KindEntry& EntryOf(ErrorKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string ErrorMessage::Whole() const {
    std::string whole;
    whole.reserve(before.size() + (userText ? userText->size() : 0) + after.size());
    whole += before;
    if (userText) whole += *userText;
    whole += after;
    return whole;
}

std::optional<UserTextPlace> ErrorMessage::Place() const {
    if (!userText) return std::nullopt;
    // The user's text starts right after `before`, so a `before` of 1 byte and a text of 3 give
    // the place {1, 3}.
    return UserTextPlace{before.size(), userText->size()};
}

const char* ClassNameOf(ErrorKind kind) { return EntryOf(kind).className; }

ErrorMessage MessageOf(ErrorKind kind, std::string_view text) {
    const std::string_view message = EntryOf(kind).message;
    const std::size_t placeholder = message.find("%s");
    // A message without "%s" shows no user text, so it has no place.
    if (placeholder == std::string_view::npos) return {message, std::nullopt, {}};
    // Only the first "%s" is replaced: a message "a %s b" splits into "a ", the text, and " b".
    return {message.substr(0, placeholder), text, message.substr(placeholder + 2)};
}

std::string DisplayText(std::string message) {
    // The comparison is unsigned, so a letter, a digit or a final non-ASCII UTF-8 byte gets the
    // period, while "." or "!" is left as it is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

void Raise(ErrorKind kind, std::string_view text) {
    // For kNone `raise` is nullptr and control reaches the generic throw; any other kind's
    // function throws and never returns.
    if (const auto raise = EntryOf(kind).raise) raise(MessageOf(kind, text));
    throw Exception("no error");
}

}  // namespace funkce
