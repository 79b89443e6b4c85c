// SPDX-License-Identifier: MIT
#include "terminal_rows.h"

#include <sys/ioctl.h>

#include "escaped_text.h"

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

std::string ShortenedToColumns(std::string_view escaped, std::size_t columns) {
    std::size_t units = 0, total = 0;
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
    std::size_t tailStart = escaped.size(), tailStartUnit = units;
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
            if (tailStartUnit == units && remaining <= tailColumns) {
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
        row += std::to_string(tailStartUnit - headUnits);
        row += ' ';
        row += kNoteWithoutCount.substr(1);
    } else {
        row += kNoteWithoutCount;
    }
    row += escaped.substr(tailStart);
    return row;
}

}  // namespace funkce::cli
