// SPDX-License-Identifier: MIT
#include "unicode_database.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace funkce::testing {
namespace {

constexpr std::size_t kCodePoints = 0x110000;

constexpr std::array<const char*, 30> kCategoryNames = {
    "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps", "Pe",
    "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn",
};

GeneralCategory CategoryNamed(std::string_view name) {
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i) {
        if (name == kCategoryNames[i]) return static_cast<GeneralCategory>(i);
    }
    throw std::runtime_error("unknown general category " + std::string(name));
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t semicolon = line.find(';');
        fields.push_back(line.substr(0, semicolon));
        if (semicolon == std::string_view::npos) return fields;
        line.remove_prefix(semicolon + 1);
    }
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

char32_t CodePointIn(std::string_view hex) {
    const std::string digits(Trimmed(hex));
    std::size_t used = 0;
    const unsigned long value = std::stoul(digits, &used, 16);
    if (used != digits.size() || value >= kCodePoints) throw std::runtime_error("bad code point " + digits);
    return static_cast<char32_t>(value);
}

// UnicodeData.txt: "CODE;NAME;CATEGORY;...", a large block given by its
// "<..., First>" and "<..., Last>" lines.
void ReadCategories(std::ifstream& file, std::vector<GeneralCategory>& categories) {
    std::string line;
    constexpr char32_t kNoBlock = 0xFFFFFFFF;
    char32_t blockFirst = kNoBlock;
    while (std::getline(file, line)) {
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() < 3) throw std::runtime_error("short line in UnicodeData.txt: " + line);
        const char32_t c = CodePointIn(fields[0]);
        const GeneralCategory category = CategoryNamed(fields[2]);
        if (fields[1].ends_with(", First>")) {
            blockFirst = c;
            continue;
        }
        const char32_t first = fields[1].ends_with(", Last>") && blockFirst != kNoBlock ? blockFirst : c;
        for (char32_t each = first; each <= c; ++each) categories[each] = category;
        blockFirst = kNoBlock;
    }
}

// PropList.txt: "FIRST..LAST ; Property # comment" or "CODE ; Property".
// Its first line names the version: "# PropList-15.0.0.txt".
void ReadProperty(std::ifstream& file, std::string_view property, std::vector<bool>& has, std::string& version) {
    std::string line;
    while (std::getline(file, line)) {
        constexpr std::string_view kTitle = "# PropList-";
        if (line.starts_with(kTitle) && line.ends_with(".txt")) {
            version = line.substr(kTitle.size(), line.size() - kTitle.size() - 4);
        }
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

const char* CategoryName(GeneralCategory category) { return kCategoryNames.at(static_cast<std::size_t>(category)); }

std::optional<UnicodeDatabase> ReadUnicodeDatabase(const std::string& folder) {
    std::ifstream unicodeData(folder + "/UnicodeData.txt"), propList(folder + "/PropList.txt");
    if (!unicodeData || !propList) return std::nullopt;
    UnicodeDatabase database{
        {}, std::vector<GeneralCategory>(kCodePoints, GeneralCategory::kCn), std::vector<bool>(kCodePoints, false)};
    ReadCategories(unicodeData, database.categories);
    ReadProperty(propList, "Bidi_Control", database.bidiControl, database.version);
    if (database.version.empty()) throw std::runtime_error("PropList.txt does not name its version");
    return database;
}

std::string UnicodeClassesSource(const UnicodeDatabase& database) {
    // Five entries to a line.
    const auto append = [](std::string& table, std::size_t& count, const char* entry) {
        table += count++ % 5 == 0 ? "\n    " : " ";
        table += entry;
    };
    std::string runs, bidi;
    std::size_t runCount = 0, bidiCount = 0;
    char entry[64];
    for (std::size_t c = 0; c < kCodePoints; ++c) {
        if (c > 0 && database.categories[c] == database.categories[c - 1]) continue;
        std::snprintf(entry, sizeof entry, "{0x%04zX, k%s},", c, CategoryName(database.categories[c]));
        append(runs, runCount, entry);
    }
    for (std::size_t c = 0; c < kCodePoints; ++c) {
        if (!database.bidiControl[c] || (c > 0 && database.bidiControl[c - 1])) continue;
        std::size_t last = c;
        while (last + 1 < kCodePoints && database.bidiControl[last + 1]) ++last;
        std::snprintf(entry, sizeof entry, "{0x%04zX, 0x%04zX},", c, last);
        append(bidi, bidiCount, entry);
    }
    return "// Written by make-unicode-classes from the Unicode Character Database " + database.version +
           "\n// (UnicodeData.txt: general categories; PropList.txt: Bidi_Control).\n"
           "// clang-format off\n"
           "constexpr const char kGeneratedVersion[] = \"" +
           database.version + "\";\n\n" + "constexpr CategoryRun kGeneralCategoryRuns[" + std::to_string(runCount) +
           "] = {" + runs + "\n};\n\n" + "constexpr CodePointRange kBidiControls[] = {" + bidi + "\n};\n" +
           "// clang-format on\n";
}

}  // namespace funkce::testing
