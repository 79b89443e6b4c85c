// SPDX-License-Identifier: MIT
#include "unicode_database.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace funkce::testing {
namespace {

// The number of code points, U+0000 to U+10FFFF. It sizes every per-code-point vector, and
// CodePointIn rejects any value at or above it.
constexpr std::size_t kCodePoints = 0x110000;

// An index into this array is cast to GeneralCategory in CategoryNamed and indexed back in
// CategoryName, so the order must match the enum's.
constexpr std::array<const char*, 30> kCategoryNames = {
    "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps", "Pe",
    "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn",
};

// An unknown name throws, which stops the generator on a malformed UnicodeData.txt line.
GeneralCategory CategoryNamed(std::string_view name) {
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i) {
        if (name == kCategoryNames[i]) return static_cast<GeneralCategory>(i);
    }
    throw std::runtime_error("unknown general category " + std::string(name));
}

// Splits at every ';' and keeps empty fields and the text after the last semicolon, so "0041;A;Lu"
// gives three fields. The views point into `line`, which must outlive them.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t semicolon = line.find(';');
        fields.push_back(line.substr(0, semicolon));
        if (semicolon == std::string_view::npos) return fields;
        line.remove_prefix(semicolon + 1);
    }
}

// Only spaces are trimmed; the data files use no other padding here.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The whole trimmed text must be hex. std::stoul throws when there is no digit at all, and
// trailing characters or a value of 0x110000 or more throw here. For example, " 00E9 " gives 0xE9.
char32_t CodePointIn(std::string_view hex) {
    const std::string digits(Trimmed(hex));
    std::size_t used = 0;
    const unsigned long value = std::stoul(digits, &used, 16);
    if (used != digits.size() || value >= kCodePoints) throw std::runtime_error("bad code point " + digits);
    return static_cast<char32_t>(value);
}

// UnicodeData.txt: "CODE;NAME;CATEGORY;...", a large block given by its
// "<..., First>" and "<..., Last>" lines. The names of single code points
// (not of blocks) go to `names`.
void ReadCharacters(std::ifstream& file, std::vector<GeneralCategory>& categories,
                    std::map<char32_t, std::string>& names) {
    std::string line;
    // The block start stays set from a "First>" line until the next line uses it.
    constexpr char32_t kNoBlock = 0xFFFFFFFF;
    char32_t blockFirst = kNoBlock;
    while (std::getline(file, line)) {
        const std::vector<std::string_view> fields = Fields(line);
        // Lines with fewer than six fields are rejected.
        if (fields.size() < 6) throw std::runtime_error("short line in UnicodeData.txt: " + line);
        const char32_t c = CodePointIn(fields[0]);
        // The category is parsed even on a "First>" line, so a bad category throws there too.
        const GeneralCategory category = CategoryNamed(fields[2]);
        if (fields[1].ends_with(", First>")) {
            blockFirst = c;
            continue;
        }
        // A "Last>" line closes the range opened by the preceding "First>", so "4E00;<CJK
        // Ideograph, First>;Lo" followed by "9FFF;<..., Last>;Lo" marks U+4E00..U+9FFF as Lo. A
        // "Last>" line without a start is treated as a single code point. Code points never listed
        // keep kCn from ReadUnicodeDatabase.
        const char32_t first = fields[1].ends_with(", Last>") && blockFirst != kNoBlock ? blockFirst : c;
        for (char32_t each = first; each <= c; ++each) categories[each] = category;
        if (first == c) names[c] = std::string(fields[1]);
        blockFirst = kNoBlock;
    }
}

// The one code point of `text` (UTF-8), or nothing where it holds none or
// more than one.
std::optional<char32_t> OneCodePointOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The length is read from the lead byte: below 0x80 gives 1, 0xC0 gives 2, 0xE0 gives 3 and
    // 0xF0 gives 4. A continuation byte gives 0 and is rejected, as is text of any other length.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() != length) return std::nullopt;
    // The mask 0x7F >> length keeps the lead byte's payload bits. For "\xD9\xAB", (0xD9 & 0x1F) <<
    // 6 | (0xAB & 0x3F) = 0x640 | 0x2B = U+066B.
    char32_t c = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return c;
}

// XML text with its entities and character references replaced.
std::string XmlText(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        if (text[0] != '&') {
            plain += text[0];
            text.remove_prefix(1);
            continue;
        }
        // Everything between '&' and the next ';' is the entity name. Besides the five named
        // entities, only "#x" hex references (bounded by CodePointIn) and "#" decimal references
        // are accepted, so "&#x66B;" becomes U+066B's UTF-8.
        const std::size_t end = text.find(';');
        if (end == std::string_view::npos) throw std::runtime_error("an unfinished XML entity");
        const std::string_view entity = text.substr(1, end - 1);
        if (entity == "amp")
            plain += '&';
        else if (entity == "lt")
            plain += '<';
        else if (entity == "gt")
            plain += '>';
        else if (entity == "quot")
            plain += '"';
        else if (entity == "apos")
            plain += '\'';
        else if (entity.starts_with("#x"))
            plain += Utf8Of(CodePointIn(entity.substr(2)));
        else if (entity.starts_with('#'))
            plain += Utf8Of(static_cast<char32_t>(std::stoul(std::string(entity.substr(1)))));
        else
            throw std::runtime_error("an unknown XML entity &" + std::string(entity) + ";");
        text.remove_prefix(end + 1);
    }
    return plain;
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The files of `folder` that `keep` takes, by name.
template <class Keep>
std::vector<std::filesystem::path> FilesIn(const std::string& folder, Keep keep) {
    // Only regular files that the predicate keeps are taken.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && keep(entry.path())) files.push_back(entry.path());
    }
    // The message speaks of locales because both callers list locale folders.
    if (files.empty()) throw std::runtime_error("no locale in " + folder);
    // The order of directory iteration is unspecified. Sorting keeps the generated comments and
    // the separator lists the same from one run to the next.
    std::sort(files.begin(), files.end());
    return files;
}

// CLDR: the text of each <decimal> element within <symbols> (the number
// symbols of a numbering system; a <decimal> elsewhere, such as a currency's,
// is not the locale's separator). "↑↑↑" means the parent locale's.
void ReadCldrSeparators(const std::string& folder, UnicodeDatabase& database) {
    for (const auto& path : FilesIn(folder + "/common/main", [](const auto& p) { return p.extension() == ".xml"; })) {
        const std::string xml = Contents(path);
        // A locale file may hold several <symbols>, one per numbering system. Each <decimal>
        // before the closing </symbols> is taken.
        for (std::size_t symbols = xml.find("<symbols"); symbols != std::string::npos;
             symbols = xml.find("<symbols", symbols + 1)) {
            const std::size_t symbolsEnd = xml.find("</symbols>", symbols);
            for (std::size_t decimal = xml.find("<decimal", symbols); decimal < symbolsEnd;
                 decimal = xml.find("<decimal", decimal + 1)) {
                // `open` is the end of the start tag, so attributes such as a numberSystem are
                // skipped, and the text runs up to </decimal>.
                const std::size_t open = xml.find('>', decimal), close = xml.find("</decimal>", decimal);
                if (open == std::string::npos || close == std::string::npos || close < open) {
                    throw std::runtime_error("an unfinished <decimal> in " + path.string());
                }
                const std::string text = XmlText(std::string_view(xml).substr(open + 1, close - open - 1));
                if (text == "\u2191\u2191\u2191") continue;
                // A separator of more than one character cannot be one here.
                if (const auto c = OneCodePointOf(text)) {
                    auto& files = database.decimalSeparators[*c];
                    const std::string name = "cldr/" + path.filename().string();
                    // Files are visited one at a time, so one file's entries for a separator are
                    // adjacent. Comparing with the last entry is therefore enough to drop a file's
                    // repeated separator.
                    if (files.empty() || files.back() != name) files.push_back(name);
                }
            }
        }
    }
}

// The C library's locale sources: LC_NUMERIC's line
// decimal_point "<U002C>" (or the character itself).
void ReadLocaleSourceSeparators(const std::string& folder, UnicodeDatabase& database) {
    for (const auto& path : FilesIn(folder, [](const auto&) { return true; })) {
        std::ifstream file(path);
        std::string line;
        while (std::getline(file, line)) {
            // Only leading and trailing spaces are trimmed before the keyword test.
            std::string_view rest = Trimmed(line);
            if (!rest.starts_with("decimal_point")) continue;
            const std::size_t open = rest.find('"'), close = rest.find('"', open + 1);
            if (open == std::string_view::npos || close == std::string_view::npos) continue;
            std::string text;
            // Each <Uxxxx> becomes that code point's UTF-8, and other characters are copied as
            // they are. So decimal_point "<U002C>" gives ",".
            for (std::string_view value = rest.substr(open + 1, close - open - 1); !value.empty();) {
                if (value.starts_with("<U")) {
                    const std::size_t end = value.find('>');
                    text += Utf8Of(CodePointIn(value.substr(2, end - 2)));
                    value.remove_prefix(end + 1);
                } else {
                    text += value[0];
                    value.remove_prefix(1);
                }
            }
            if (const auto c = OneCodePointOf(text)) {
                // No duplicate check here: each matching line of a file adds its own entry.
                database.decimalSeparators[*c].push_back("glibc/" + path.filename().string());
            }
        }
    }
}

// The version PropList.txt's first line names: "# PropList-15.0.0.txt".
std::string VersionNamedIn(std::ifstream& propList) {
    std::string line;
    constexpr std::string_view kTitle = "# PropList-";
    // This consumes propList's first line, which nothing else reads.
    if (!std::getline(propList, line) || !line.starts_with(kTitle) || !line.ends_with(".txt")) {
        throw std::runtime_error("PropList.txt does not name its version");
    }
    // Drops the title and the four characters of ".txt": "# PropList-15.0.0.txt" gives "15.0.0".
    return line.substr(kTitle.size(), line.size() - kTitle.size() - 4);
}

// DerivedCoreProperties.txt: "FIRST..LAST ; Property # comment" or
// "CODE ; Property".
void ReadProperty(std::ifstream& file, std::string_view property, std::vector<bool>& has) {
    // A previous read ended at end of file and set failbit, and seekg does nothing while failbit
    // is set. Clearing first lets the stream be rewound and scanned again for another property.
    file.clear();
    file.seekg(0);
    std::string line;
    while (std::getline(file, line)) {
        // The comment after '#' is cut off before splitting. So "00AD ;
        // Default_Ignorable_Code_Point # Cf" marks U+00AD alone, and lines with any other field
        // count are skipped.
        const std::string_view data = std::string_view(line).substr(0, line.find('#'));
        if (Trimmed(data).empty()) continue;
        const std::vector<std::string_view> fields = Fields(data);
        if (fields.size() != 2 || Trimmed(fields[1]) != property) continue;
        const std::size_t dots = fields[0].find("..");
        const char32_t first = CodePointIn(fields[0].substr(0, dots));
        const char32_t last = dots == std::string_view::npos ? first : CodePointIn(fields[0].substr(dots + 2));
        for (char32_t c = first; c <= last; ++c) has[c] = true;
    }
}

}  // namespace

// Standard UTF-8 by range. For example, U+066B gives 0xC0 | 0x19 = 0xD9, then 0x80 | 0x2B = 0xAB.
std::string Utf8Of(char32_t c) {
    std::string bytes;
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    return bytes;
}

// at() throws std::out_of_range for a value beyond the 30 names.
const char* CategoryName(GeneralCategory category) { return kCategoryNames.at(static_cast<std::size_t>(category)); }

std::optional<UnicodeDatabase> ReadUnicodeDatabase(const DatabaseFolders& folders) {
    std::ifstream unicodeData(folders.unicode + "/UnicodeData.txt"), propList(folders.unicode + "/PropList.txt"),
        coreProperties(folders.unicode + "/DerivedCoreProperties.txt");
    // Only a file of the Unicode Character Database that cannot be opened gives nothing. Every
    // later problem throws.
    if (!unicodeData || !propList || !coreProperties) return std::nullopt;
    // The version is read first, from propList's first line. Every code point starts as Cn until
    // UnicodeData.txt lists it.
    UnicodeDatabase database{
        VersionNamedIn(propList), std::vector<GeneralCategory>(kCodePoints, GeneralCategory::kCn), {}, {}};
    for (auto& property : database.properties) property.assign(kCodePoints, false);
    std::map<char32_t, std::string> names;
    ReadCharacters(unicodeData, database.categories, names);
    ReadProperty(coreProperties, "Default_Ignorable_Code_Point",
                 database.properties[static_cast<std::size_t>(CharacterProperty::kDefaultIgnorable)]);
    auto& blank = database.properties[static_cast<std::size_t>(CharacterProperty::kNamedBlank)];
    // Only single code points carry names, so no block is ever blank. A name counts when it is
    // "BLANK" or ends in " BLANK".
    for (const auto& [c, name] : names) blank[c] = name == "BLANK" || name.ends_with(" BLANK");
    // CLDR is read before the C library's sources, so in each separator's list the "cldr/" files
    // come before the "glibc/" ones.
    ReadCldrSeparators(folders.cldr, database);
    ReadLocaleSourceSeparators(folders.localeSources, database);
    return database;
}

namespace {

// Five entries to a line.
void AppendEntry(std::string& table, std::size_t& count, const char* entry) {
    // Entries 0, 5, 10 and so on start a new indented line; the others follow after a space.
    table += count++ % 5 == 0 ? "\n    " : " ";
    table += entry;
}

// The ranges of the code points that have a property, as a table's entries.
std::string RangeEntries(const std::vector<bool>& has) {
    std::string table;
    std::size_t count = 0;
    char entry[64];
    for (std::size_t c = 0; c < kCodePoints; ++c) {
        // A range starts only at a code point that has the property while the one before does not,
        // and it runs while the next one has it. A property on U+00AD alone gives "{0x00AD,
        // 0x00AD},".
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
        // An entry is written for U+0000 and at each change of category. U+0000..U+001F are Cc and
        // U+0020 is Zs, so the table begins {0x0000, kCc}, {0x0020, kZs}, and runCount becomes the
        // array's size.
        if (c > 0 && database.categories[c] == database.categories[c - 1]) continue;
        std::snprintf(entry, sizeof entry, "{0x%04zX, k%s},", c, CategoryName(database.categories[c]));
        AppendEntry(runs, runCount, entry);
    }
    const auto table = [&](const char* name, CharacterProperty property) {
        return std::string("constexpr CodePointRange ") + name + "[] = {" +
               RangeEntries(database.properties[static_cast<std::size_t>(property)]) + "\n};\n";
    };
    std::string separators;
    for (const auto& [c, files] : database.decimalSeparators) {
        std::snprintf(entry, sizeof entry, "    0x%04X,  // '%s', written by %zu locales:", static_cast<unsigned>(c),
                      Utf8Of(c).c_str(), files.size());
        separators += entry;
        // The column starts at 80, as though the code point's comment filled that much. A file
        // name that would pass column 100 starts a continuation line, counted as 6 for "    //",
        // and each name adds its length plus one for its space.
        std::size_t column = 80;
        for (const std::string& file : files) {
            if (column + file.size() > 100) {
                separators += "\n    //";
                column = 6;
            }
            separators += " " + file;
            column += file.size() + 1;
        }
        separators += "\n";
    }
    return "// Written by make-unicode-classes from the Unicode Character Database " + database.version +
           "\n// (UnicodeData.txt: general categories and names; DerivedCoreProperties.txt:\n"
           "// Default_Ignorable_Code_Point), Unicode's CLDR (common/main: <symbols>'s\n"
           "// <decimal>) and the C library's locale sources (decimal_point).\n"
           "// clang-format off\n"
           "constexpr const char kGeneratedVersion[] = \"" +
           database.version + "\";\n\n" + "constexpr CategoryRun kGeneralCategoryRuns[" + std::to_string(runCount) +
           "] = {" + runs + "\n};\n\n" + table("kDefaultIgnorable", CharacterProperty::kDefaultIgnorable) + "\n" +
           table("kNamedBlank", CharacterProperty::kNamedBlank) + "\n" +
           "constexpr char32_t kLocaleDecimalSeparators[] = {\n" + separators + "};\n// clang-format on\n";
}

}  // namespace funkce::testing
