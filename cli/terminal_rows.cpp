// SPDX-License-Identifier: MIT
#include "terminal_rows.h"

#include <sys/ioctl.h>

#include "escaped_text.h"
#include "utf8.h"

namespace funkce::cli {

namespace {

constexpr std::size_t kDefaultColumns = 80;

// The note in place of what is left out, as it is when its count does not
// fit; the count goes after its bracket.
constexpr std::string_view kNoteWithoutCount = "[characters left out]";

std::size_t UnitColumns(std::string_view unit) { return static_cast<unsigned char>(unit[0]) < 0x80 ? unit.size() : 2; }

// Calls `each(unit)` for each character or escape of `escaped`.
template <class Each>
void ForEachUnit(std::string_view escaped, Each each) {
    while (!escaped.empty()) {
        const std::size_t length = EscapedUnitLength(escaped);
        each(escaped.substr(0, length));
        escaped.remove_prefix(length);
    }
}

}  // namespace

std::size_t TerminalColumns(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kDefaultColumns;
    return size.ws_col;
}

std::size_t ColumnsAtMost(std::string_view text, std::size_t start) {
    std::size_t column = start;
    ForEachUnit(text, [&](std::string_view unit) { column += unit[0] == '\t' ? 8 - column % 8 : UnitColumns(unit); });
    return column - start;
}

namespace {

// ShortenedToColumns for `escaped` that stands for a longer text: the units
// of its head and tail, with `unitsBetween` left out between them already.
std::string ShortenedWithUnitsBetween(std::string_view escaped, std::size_t columns, std::size_t unitsBetween) {
    std::size_t units = unitsBetween, total = 0;
    ForEachUnit(escaped, [&](std::string_view unit) {
        ++units;
        total += UnitColumns(unit);
    });
    if (total <= columns) return std::string(escaped);

    // The note takes at most this many columns: its count is at most `units`.
    // Where even that does not fit, the note goes without its count, so that
    // a row keeps to its columns however long the text.
    const std::size_t countedNoteColumns = kNoteWithoutCount.size() + 1 + std::to_string(units).size();
    const bool counted = columns >= countedNoteColumns;
    const std::size_t noteColumns = counted ? countedNoteColumns : kNoteWithoutCount.size();
    const std::size_t kept = columns > noteColumns ? columns - noteColumns : 0;
    const std::size_t headColumns = kept / 2, tailColumns = kept - headColumns;
    // The head: whole units while they fit in its columns. The tail: from the
    // first unit after the head from which the rest fits in its columns.
    std::size_t headBytes = 0, headUnits = 0, headTaken = 0;
    const std::size_t shownUnits = units - unitsBetween;
    std::size_t tailStart = escaped.size(), tailStartUnit = shownUnits;
    std::size_t remaining = total, offset = 0, index = 0;
    bool inHead = true;
    ForEachUnit(escaped, [&](std::string_view unit) {
        const std::size_t width = UnitColumns(unit);
        if (inHead && headTaken + width <= headColumns) {
            headTaken += width;
            headBytes += unit.size();
            ++headUnits;
        } else {
            inHead = false;
            if (tailStartUnit == shownUnits && remaining <= tailColumns) {
                tailStart = offset;
                tailStartUnit = index;
            }
        }
        remaining -= width;
        offset += unit.size();
        ++index;
    });
    std::string row(escaped.substr(0, headBytes));
    if (counted) {
        row += '[';
        row += std::to_string(tailStartUnit - headUnits + unitsBetween);
        row += ' ';
        row += kNoteWithoutCount.substr(1);
    } else {
        row += kNoteWithoutCount;
    }
    row += escaped.substr(tailStart);
    return row;
}

}  // namespace

std::string ShortenedToColumns(std::string_view escaped, std::size_t columns) {
    return ShortenedWithUnitsBetween(escaped, columns, 0);
}

std::string EscapedAndShortenedToColumns(std::string_view text, std::size_t columns) {
    // A unit takes at least one column and stands for at most four bytes of
    // the text: a text longer than twice this reach cannot fit, and the
    // units the row shows lie within this reach of its ends.
    const std::size_t reach = 4 * (columns + 1);
    if (text.size() <= 2 * reach) return ShortenedToColumns(EscapedText(text), columns);
    // The units of the middle are counted, as the escaping would divide the
    // text into them, but not escaped.
    std::size_t headEnd = 0, tailStart = 0, unitsBetween = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::optional<CodePoint> codePoint = DecodeUtf8(text.substr(offset));
        const std::size_t length = codePoint ? codePoint->length : 1;
        if (offset < reach) {
            headEnd = offset + length;
        } else if (offset < text.size() - reach) {
            ++unitsBetween;
        } else if (tailStart == 0) {
            tailStart = offset;
        }
        offset += length;
    }
    std::string escaped = EscapedText(text.substr(0, headEnd));
    AppendEscaped(escaped, text.substr(tailStart));
    return ShortenedWithUnitsBetween(escaped, columns, unitsBetween);
}

}  // namespace funkce::cli
