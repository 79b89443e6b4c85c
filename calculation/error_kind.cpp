// SPDX-License-Identifier: MIT
#include "error_kind.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>

#include "errors.h"

namespace funkce {
namespace {

// A kind's message for one text, and where that text stands in it.
struct Formatted {
    std::string message;
    std::optional<UserTextPlace> userText;
};

struct KindEntry {
    const char* className;
    const char* message;
    void (*raise)(Formatted formatted);  // throws; none for kNone
};

template <class Error>
constexpr KindEntry EntryOf() {
    return {Error::kClassName, Error::kMessage,
            [](Formatted formatted) { throw Error(std::move(formatted.message), formatted.userText); }};
}

// The class of each kind, in the order of ErrorKind.
constexpr KindEntry kKinds[] = {
    {"", "", nullptr}, EntryOf<EConvertError>(), EntryOf<EInvalidOp>(), EntryOf<EZeroDivide>(), EntryOf<EOverflow>(),
};
static_assert(std::size(kKinds) == static_cast<std::size_t>(ErrorKind::kOverflow) + 1);

const KindEntry& EntryOf(ErrorKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

Formatted Format(ErrorKind kind, std::string_view text) {
    const std::string_view message = EntryOf(kind).message;
    const std::size_t placeholder = message.find("%s");
    if (placeholder == std::string_view::npos) return {std::string(message), std::nullopt};
    std::string result;
    result.reserve(message.size() + text.size());
    result += message.substr(0, placeholder);
    result += text;
    result += message.substr(placeholder + 2);
    return {std::move(result), UserTextPlace{placeholder, text.size()}};
}

}  // namespace

const char* ClassNameOf(ErrorKind kind) { return EntryOf(kind).className; }

std::string MessageOf(ErrorKind kind, std::string_view text) { return Format(kind, text).message; }

void Raise(ErrorKind kind, std::string_view text) {
    if (const auto raise = EntryOf(kind).raise) raise(Format(kind, text));
    throw Exception("no error");
}

}  // namespace funkce
