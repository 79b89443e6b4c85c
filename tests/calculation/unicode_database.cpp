// SPDX-License-Identifier: MIT
#include "unicode_database.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string_view>

namespace funkce::testing {
namespace {

// This is one past U+10FFFF. It is the size of every per-code-point vector, and CodePointIn
// refuses values from it upward.
constexpr std::size_t kCodePoints = 0x110000;

// The index of each name is its GeneralCategory value. CategoryNamed and CategoryName convert by
// position, and DeriveSeparatorProperties relies on Lu to Lo coming first and on Nd to No being
// contiguous.
constexpr std::array<const char*, 30> kCategoryNames = {
    "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps", "Pe",
    "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn",
};

// The search is linear. An unknown name throws instead of falling back to Cn.
GeneralCategory CategoryNamed(std::string_view name) {
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i) {
        if (name == kCategoryNames[i]) return static_cast<GeneralCategory>(i);
    }
    throw std::runtime_error("unknown general category " + std::string(name));
}

// Empty fields are kept: "a;;b" gives "a", "", "b", and a trailing ';' gives a final empty field.
// A line without ';' gives one field. The fields are not trimmed.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t semicolon = line.find(';');
        fields.push_back(line.substr(0, semicolon));
        if (semicolon == std::string_view::npos) return fields;
        line.remove_prefix(semicolon + 1);
    }
}

// Only spaces are trimmed, not tabs.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// For example, " 0041 " gives 0x41. Stray characters after the digits, or a value of 0x110000 or
// more, throw runtime_error. Text with no digits makes std::stoul throw std::invalid_argument.
char32_t CodePointIn(std::string_view hex) {
    const std::string digits(Trimmed(hex));
    std::size_t used = 0;
    const unsigned long value = std::stoul(digits, &used, 16);
    if (used != digits.size() || value >= kCodePoints) throw std::runtime_error("bad code point " + digits);
    return static_cast<char32_t>(value);
}

// What UnicodeData.txt tells of each code point besides its category.
struct CharacterData {
    std::vector<bool> strongDirection = std::vector<bool>(kCodePoints, false);  // Bidi_Class L, R or AL
    std::map<char32_t, std::vector<char32_t>> decompositions;                   // without their <tag>
    std::map<char32_t, std::string> names;                                      // of single code points, not of blocks
};

// UnicodeData.txt: "CODE;NAME;CATEGORY;COMBINING;BIDI;DECOMPOSITION;...", a
// large block given by its "<..., First>" and "<..., Last>" lines.
void ReadCharacters(std::ifstream& file, std::vector<GeneralCategory>& categories, CharacterData& data) {
    std::string line;
    // This sentinel lies above every code point, so no First line can be mistaken for it.
    constexpr char32_t kNoBlock = 0xFFFFFFFF;
    char32_t blockFirst = kNoBlock;
    while (std::getline(file, line)) {
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() < 6) throw std::runtime_error("short line in UnicodeData.txt: " + line);
        const char32_t c = CodePointIn(fields[0]);
        const GeneralCategory category = CategoryNamed(fields[2]);
        // A First line only records where the block starts. The Last line then gives the category
        // and Bidi class to every code point from the start through its own.
        if (fields[1].ends_with(", First>")) {
            blockFirst = c;
            continue;
        }
        const bool strong = fields[4] == "L" || fields[4] == "R" || fields[4] == "AL";
        // A Last line that does not directly follow a First line is taken as a single code point.
        const char32_t first = fields[1].ends_with(", Last>") && blockFirst != kNoBlock ? blockFirst : c;
        for (char32_t each = first; each <= c; ++each) {
            categories[each] = category;
            data.strongDirection[each] = strong;
        }
        // Only lines of single code points keep their name, so no block member can become a named
        // sign.
        if (first == c) data.names[c] = std::string(fields[1]);
        // The field is a list of hex values separated by spaces, and a "<tag>" is dropped. For
        // example, "<compat> 0020 0308" gives {0x20, 0x308}.
        for (std::string_view mapping = fields[5]; !Trimmed(mapping).empty();) {
            mapping = Trimmed(mapping);
            const std::size_t space = mapping.find(' ');
            const std::string_view part = mapping.substr(0, space);
            if (!part.starts_with('<')) data.decompositions[c].push_back(CodePointIn(part));
            mapping = space == std::string_view::npos ? std::string_view() : mapping.substr(space);
        }
        // The reset happens after every line but a First, so a start is used only by the Last line
        // right after it.
        blockFirst = kNoBlock;
    }
}

// The code points `c` decomposes to, each mapping followed to its end (the
// compatibility decomposition, NFKD, without the reordering of marks).
void AppendFullDecomposition(const CharacterData& data, char32_t c, std::vector<char32_t>& into) {
    // Each part is followed until it has no mapping of its own. If A maps to B C and B maps to D,
    // A gives D C. This terminates only if no mapping leads back to itself.
    const auto mapping = data.decompositions.find(c);
    if (mapping == data.decompositions.end()) {
        into.push_back(c);
        return;
    }
    for (const char32_t part : mapping->second) AppendFullDecomposition(data, part, into);
}

// The properties of the separator's rule, from what the files tell.
void DeriveSeparatorProperties(const CharacterData& data, UnicodeDatabase& database) {
    // The check is on substrings, so names such as "HEAVY MINUS SIGN" count too. This table is
    // filled before the loop below, which consults it.
    auto& sign = database.properties[static_cast<std::size_t>(CharacterProperty::kNamedPlusOrMinusSign)];
    for (const auto& [c, name] : data.names) {
        sign[c] = name.find("PLUS SIGN") != std::string::npos || name.find("MINUS SIGN") != std::string::npos;
    }
    auto& decomposed =
        database.properties[static_cast<std::size_t>(CharacterProperty::kDecomposesToLetterDigitSignOrSpace)];
    // Only code points with a mapping can be marked. One qualifying part of the full decomposition
    // is enough: a letter Lu to Lo, a number Nd to No, a named sign, a Pd dash or a Zs space.
    for (const auto& [c, mapping] : data.decompositions) {
        std::vector<char32_t> parts;
        AppendFullDecomposition(data, c, parts);
        for (const char32_t part : parts) {
            const auto category = static_cast<std::size_t>(database.categories[part]);
            const bool letterOrNumber = category <= static_cast<std::size_t>(GeneralCategory::kLo) ||
                                        (category >= static_cast<std::size_t>(GeneralCategory::kNd) &&
                                         category <= static_cast<std::size_t>(GeneralCategory::kNo));
            // A dash reads as a minus sign.
            const bool signOrSpace = sign[part] || database.categories[part] == GeneralCategory::kPd ||
                                     database.categories[part] == GeneralCategory::kZs;
            if (letterOrNumber || signOrSpace) decomposed[c] = true;
        }
    }
    // This replaces the vector that ReadUnicodeDatabase set to all false.
    database.properties[static_cast<std::size_t>(CharacterProperty::kStrongDirection)] = data.strongDirection;
}

// The version PropList.txt's first line names: "# PropList-15.0.0.txt".
std::string VersionNamedIn(std::ifstream& propList) {
    std::string line;
    constexpr std::string_view kTitle = "# PropList-";
    if (!std::getline(propList, line) || !line.starts_with(kTitle) || !line.ends_with(".txt")) {
        throw std::runtime_error("PropList.txt does not name its version");
    }
    // The title and ".txt" (four characters) are cut off, so "# PropList-15.0.0.txt" gives
    // "15.0.0".
    return line.substr(kTitle.size(), line.size() - kTitle.size() - 4);
}

// DerivedCoreProperties.txt: "FIRST..LAST ; Property # comment" or
// "CODE ; Property".
void ReadProperty(std::ifstream& file, std::string_view property, std::vector<bool>& has) {
    // The file is read once for each property. The previous pass ended with getline setting
    // failbit, which would make seekg fail, so clear comes first.
    file.clear();
    file.seekg(0);
    std::string line;
    while (std::getline(file, line)) {
        const std::string_view data = std::string_view(line).substr(0, line.find('#'));
        if (Trimmed(data).empty()) continue;
        const std::vector<std::string_view> fields = Fields(data);
        // Lines of other properties, and lines without exactly two fields, are skipped silently.
        // The property name must match exactly after trimming.
        if (fields.size() != 2 || Trimmed(fields[1]) != property) continue;
        const std::size_t dots = fields[0].find("..");
        const char32_t first = CodePointIn(fields[0].substr(0, dots));
        const char32_t last = dots == std::string_view::npos ? first : CodePointIn(fields[0].substr(dots + 2));
        // Bits are only ever set, never cleared. That is why two calls on one vector give the
        // union of Alphabetic and ID_Start.
        for (char32_t c = first; c <= last; ++c) has[c] = true;
    }
}

}  // namespace

// at throws std::out_of_range for a value beyond the 30 names.
const char* CategoryName(GeneralCategory category) { return kCategoryNames.at(static_cast<std::size_t>(category)); }

std::optional<UnicodeDatabase> ReadUnicodeDatabase(const std::string& folder) {
    std::ifstream unicodeData(folder + "/UnicodeData.txt"), propList(folder + "/PropList.txt"),
        coreProperties(folder + "/DerivedCoreProperties.txt");
    // A missing file gives nullopt, while a file that is present but malformed throws from the
    // readers below.
    if (!unicodeData || !propList || !coreProperties) return std::nullopt;
    UnicodeDatabase database{
        VersionNamedIn(propList), std::vector<GeneralCategory>(kCodePoints, GeneralCategory::kCn), {}};
    for (auto& property : database.properties) property.assign(kCodePoints, false);
    CharacterData data;
    // The categories must be complete before DeriveSeparatorProperties, which looks up the
    // category of each decomposition part.
    ReadCharacters(unicodeData, database.categories, data);
    auto& letterLike = database.properties[static_cast<std::size_t>(CharacterProperty::kAlphabeticOrIdStart)];
    ReadProperty(coreProperties, "Alphabetic", letterLike);
    ReadProperty(coreProperties, "ID_Start", letterLike);
    DeriveSeparatorProperties(data, database);
    return database;
}

namespace {

// Five entries to a line.
void AppendEntry(std::string& table, std::size_t& count, const char* entry) {
    // Entries 0, 5, 10 and so on open a new, indented line. Every other entry follows a space, so
    // the table text begins with a newline.
    table += count++ % 5 == 0 ? "\n    " : " ";
    table += entry;
}

// The ranges of the code points that have a property, as a table's entries.
std::string RangeEntries(const std::vector<bool>& has) {
    std::string table;
    std::size_t count = 0;
    char entry[64];
    for (std::size_t c = 0; c < kCodePoints; ++c) {
        // A range starts where the property is set and was not set one code point before. The
        // inner loop then extends it as far as the property holds. For example, 0x41 to 0x5A
        // becomes "{0x0041, 0x005A},", and %04zX pads to at least four digits.
        if (!has[c] || (c > 0 && has[c - 1])) continue;
        std::size_t last = c;
        while (last + 1 < kCodePoints && has[last + 1]) ++last;
        std::snprintf(entry, sizeof entry, "{0x%04zX, 0x%04zX},", c, last);
        AppendEntry(table, count, entry);
    }
    return table;
}

}  // namespace

std::string UnicodeClassesSource(const UnicodeDatabase& database) {
    std::string runs;
    std::size_t runCount = 0;
    char entry[64];
    for (std::size_t c = 0; c < kCodePoints; ++c) {
        // A run entry is written at U+0000 and at each change of category. The runs are therefore
        // maximal, and the count written into the array's size is exact.
        if (c > 0 && database.categories[c] == database.categories[c - 1]) continue;
        std::snprintf(entry, sizeof entry, "{0x%04zX, k%s},", c, CategoryName(database.categories[c]));
        AppendEntry(runs, runCount, entry);
    }
    return "// Written by make-unicode-classes from the Unicode Character Database " + database.version +
           "\n// (UnicodeData.txt: general categories).\n"
           "// clang-format off\n"
           "constexpr const char kGeneratedVersion[] = \"" +
           database.version + "\";\n\n" + "constexpr CategoryRun kGeneralCategoryRuns[" + std::to_string(runCount) +
           "] = {" + runs + "\n};\n// clang-format on\n";
}

std::string SeparatorClassesSource(const UnicodeDatabase& database) {
    // The four tables follow the order of the return statement below, each indexed into the
    // database's properties by its CharacterProperty value.
    const auto table = [&](const char* name, CharacterProperty property) {
        return std::string("constexpr CodePointRange ") + name + "[] = {" +
               RangeEntries(database.properties[static_cast<std::size_t>(property)]) + "\n};\n";
    };
    return "// Written by make-unicode-classes --separator from the Unicode Character Database " + database.version +
           "\n// (UnicodeData.txt: bidirectional classes, decompositions and names;\n"
           "// DerivedCoreProperties.txt: Alphabetic and ID_Start).\n"
           "// clang-format off\n" +
           table("kStrongDirection", CharacterProperty::kStrongDirection) + "\n" +
           table("kDecomposesToLetterDigitSignOrSpace", CharacterProperty::kDecomposesToLetterDigitSignOrSpace) + "\n" +
           table("kAlphabeticOrIdStart", CharacterProperty::kAlphabeticOrIdStart) + "\n" +
           table("kNamedPlusOrMinusSign", CharacterProperty::kNamedPlusOrMinusSign) + "// clang-format on\n";
}

}  // namespace funkce::testing
