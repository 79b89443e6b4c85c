// SPDX-License-Identifier: MIT
#include "unicode_classes.h"

#include <algorithm>
#include <iterator>

namespace funkce {
namespace {

using enum GeneralCategory;

// The tables, written by make-unicode-classes when the program is built.
#include "unicode_tables.inc"

bool InRanges(std::span<const CodePointRange> ranges, char32_t c) {
    const auto range = std::lower_bound(ranges.begin(), ranges.end(), c,
                                        [](const CodePointRange& r, char32_t value) { return r.last < value; });
    return range != ranges.end() && range->first <= c;
}

}  // namespace

const char* const kUnicodeVersion = kGeneratedVersion;

GeneralCategory GeneralCategoryOf(char32_t c) {
    if (c > 0x10FFFF) return kCn;
    // The runs are sorted and the first starts at 0: the last run that starts
    // at or before c holds it.
    const auto after = std::upper_bound(std::begin(kGeneralCategoryRuns), std::end(kGeneralCategoryRuns), c,
                                        [](char32_t value, const CategoryRun& run) { return value < run.first; });
    return std::prev(after)->category;
}

bool HasProperty(char32_t c, CharacterProperty property) { return InRanges(PropertyRanges(property), c); }

bool IsLocaleDecimalSeparator(char32_t c) {
    return std::binary_search(std::begin(kLocaleDecimalSeparators), std::end(kLocaleDecimalSeparators), c);
}

std::span<const CategoryRun> GeneralCategoryRuns() { return kGeneralCategoryRuns; }

std::span<const CodePointRange> PropertyRanges(CharacterProperty property) {
    switch (property) {
        case CharacterProperty::kDefaultIgnorable: return kDefaultIgnorable;
        case CharacterProperty::kNamedBlank: return kNamedBlank;
    }
    return {};
}

std::span<const char32_t> LocaleDecimalSeparators() { return kLocaleDecimalSeparators; }

}  // namespace funkce
