// SPDX-License-Identifier: MIT
// Two texts compared by where they first differ, in memory bounded whatever
// their size: GoogleTest's own report of two unequal strings diffs their
// lines, in time and memory that grow with the product of their lengths.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace funkce::testing {

namespace text_difference {

// A few bytes of `text` around `offset`, each unprintable one as \xHH.
inline std::string Around(std::string_view text, std::size_t offset) {
    constexpr std::size_t kContext = 40;
    const std::size_t begin = offset > kContext ? offset - kContext : 0;
    const std::size_t end = std::min(text.size(), offset + kContext);
    std::string shown = begin > 0 ? "..." : "";
    for (std::size_t i = begin; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (i == offset) shown += "[HERE]";
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            shown += static_cast<char>(byte);
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        }
    }
    if (offset >= end) shown += "[HERE: the end]";
    if (end < text.size()) shown += "...";
    return shown;
}

inline ::testing::AssertionResult Report(std::string_view actual, std::string_view expected, std::size_t offset) {
    const std::size_t line = static_cast<std::size_t>(std::count(actual.begin(), actual.begin() + offset, '\n')) + 1;
    return ::testing::AssertionFailure() << "the texts (" << actual.size() << " and " << expected.size()
                                         << " bytes) first differ at byte " << offset << ", line " << line
                                         << "\n  actual:   " << Around(actual, offset)
                                         << "\n  expected: " << Around(expected, offset);
}

inline std::size_t FirstDifference(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.begin() + common, b.begin()).first - a.begin());
}

}  // namespace text_difference

// `actual` is `expected`, byte for byte.
inline ::testing::AssertionResult SameText(std::string_view actual, std::string_view expected) {
    const std::size_t offset = text_difference::FirstDifference(actual, expected);
    if (offset == actual.size() && offset == expected.size()) return ::testing::AssertionSuccess();
    return text_difference::Report(actual, expected, offset);
}

// `actual` is the beginning of `whole`.
inline ::testing::AssertionResult BeginningOf(std::string_view actual, std::string_view whole) {
    const std::size_t offset = text_difference::FirstDifference(actual, whole);
    if (offset == actual.size()) return ::testing::AssertionSuccess();
    return text_difference::Report(actual, whole, offset);
}

}  // namespace funkce::testing
