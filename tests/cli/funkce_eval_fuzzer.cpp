// SPDX-License-Identifier: MIT
// Arbitrary arguments and input through the entry point of funkce-eval.
// The bytes up to the last NUL are the arguments (NUL-separated), the rest is
// standard input. Besides crashes and sanitizer reports it checks what every
// run must keep: one answer line for each batch line, each with exactly one
// tab (or, with --json, one JSON object), in UTF-8 with nothing any common
// reader takes for a line break, and the output ending at a line's end;
// result lines that hold no control character; a single evaluation that
// writes one line or none; and an explanation whose lines hold no control
// character, the user's text escaped in them.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "command_line.h"
#include "floating_point_environment.h"
#include "funkce_eval.h"
#include "utf8.h"

namespace {

int MemoryFile(const char* name) {
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) std::abort();
    return fd;
}

void Refill(int fd, std::string_view contents) {
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) std::abort();
    if (write(fd, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size())) std::abort();
    lseek(fd, 0, SEEK_SET);
}

std::string Contents(int fd) {
    std::string contents(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
    if (pread(fd, contents.data(), contents.size(), 0) != static_cast<ssize_t>(contents.size())) std::abort();
    return contents;
}

[[noreturn]] void Fail(const char* what, const std::string& output) {
    std::fprintf(stderr, "FAILED: %s; the output was %zu bytes:\n%.2000s\n", what, output.size(), output.c_str());
    std::abort();
}

// The lines of an output, without their LF.
std::vector<std::string_view> Lines(std::string_view output) {
    std::vector<std::string_view> lines;
    while (!output.empty()) {
        lines.push_back(output.substr(0, output.find('\n')));
        output.remove_prefix(std::min(output.size(), lines.back().size() + 1));
    }
    return lines;
}

void CheckResultLines(const std::string& output) {
    for (const std::string_view line : Lines(output)) {
        if (!line.starts_with("ok\t")) continue;
        for (const char c : line.substr(3)) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) Fail("a result holds a control character", output);
        }
    }
}

// What ends a line for cut, awk, a spreadsheet or Python's splitlines()
// besides LF: CR, VT, FF, FS, GS, RS, NEL, U+2028, U+2029.
bool EndsALine(char32_t c) {
    return c == '\r' || c == '\v' || c == '\f' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Every character of a line, each one UTF-8.
template <typename Check>
void ForEachCodePoint(std::string_view line, const std::string& output, Check check) {
    while (!line.empty()) {
        const std::optional<funkce::CodePoint> c = funkce::DecodeUtf8(line);
        if (!c) Fail("a line is not UTF-8", output);
        check(c->value);
        line.remove_prefix(c->length);
    }
}

// Each answer one record for cut, awk, a spreadsheet and Python's
// splitlines(): one tab, and no other character that ends a line.
void CheckBatchRecords(const std::string& output) {
    for (const std::string_view line : Lines(output)) {
        if (std::count(line.begin(), line.end(), '\t') != 1) Fail("an answer has not exactly one tab", output);
        ForEachCodePoint(line, output, [&](char32_t c) {
            if (EndsALine(c)) Fail("an answer holds a line break", output);
        });
    }
}

// Each line one JSON object: no control character (JSON escapes them), and
// the strings closed and the brackets balanced, so that nothing of the
// user's text has escaped its string.
void CheckJsonLines(const std::string& output) {
    for (const std::string_view line : Lines(output)) {
        if (!line.starts_with('{')) Fail("a JSON line is no object", output);
        ForEachCodePoint(line, output, [&](char32_t c) {
            if (c < 0x20) Fail("a JSON line holds a control character", output);
        });
        std::size_t depth = 0;
        bool inString = false, escaped = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (inString) {
                if (escaped) {
                    escaped = false;
                } else if (c == '\\') {
                    escaped = true;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0) Fail("a JSON line closes more than it opens", output);
                if (--depth == 0 && i + 1 != line.size()) Fail("a JSON line goes on after its object", output);
            }
        }
        if (depth != 0 || inString) Fail("a JSON line ends inside its object", output);
    }
}

// An explanation for a person: lines that no control character can turn
// into other lines, move the cursor or colour; the user's text is escaped.
void CheckExplanation(const std::string& output) {
    if (output.empty() || output.back() != '\n') Fail("an explanation does not end at a line's end", output);
    for (const std::string_view line : Lines(output)) {
        ForEachCodePoint(line, output, [&](char32_t c) {
            if (c < 0x20 || (c >= 0x7F && c < 0xA0) || EndsALine(c))
                Fail("an explanation holds a control character", output);
        });
    }
}

int input = -1, output = -1, error = -1;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    funkce::ResetFloatingPointEnvironment();
    setenv("LC_ALL", "C", 1);
    input = MemoryFile("input");
    output = MemoryFile("output");
    error = MemoryFile("error");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t lastNul = bytes.rfind('\0');
    std::vector<std::string> arguments;
    std::string_view stdinBytes = bytes;
    if (lastNul != std::string_view::npos) {
        std::string_view rest = bytes.substr(0, lastNul + 1);
        while (!rest.empty()) {
            const std::size_t nul = rest.find('\0');
            arguments.emplace_back(rest.substr(0, nul));
            rest.remove_prefix(nul + 1);
        }
        stdinBytes = bytes.substr(lastNul + 1);
    }
    std::vector<const char*> argv;
    for (const auto& argument : arguments) argv.push_back(argument.c_str());

    Refill(input, stdinBytes);
    Refill(output, {});
    Refill(error, {});
    const int status = funkce::cli::RunFunkceEval(argv, {input, output, error});
    const std::string written = Contents(output);

    const funkce::cli::Invocation invocation = funkce::cli::ParseCommandLine(argv);
    if (const auto* batch = std::get_if<funkce::cli::Batch>(&invocation)) {
        if (status < 0 || status > 2) Fail("the batch failed on memory files", written);
        // A byte-order mark at the start is no part of the first line.
        std::string_view lines = stdinBytes;
        if (lines.starts_with("\xEF\xBB\xBF")) lines.remove_prefix(3);
        if (Lines(written).size() != Lines(lines).size())
            Fail("the batch did not answer each line with one line", written);
        if (!written.empty() && written.back() != '\n') Fail("the output does not end at a line's end", written);
        if (batch->output.json) {
            CheckJsonLines(written);
        } else {
            CheckResultLines(written);
            CheckBatchRecords(written);
        }
    } else if (const auto* single = std::get_if<funkce::cli::SingleEvaluation>(&invocation)) {
        if (status != 0 && status != 1) Fail("an evaluation ended with a usage status", written);
        // An explanation describes an error as well as an answer.
        if (single->output.json) {
            if (Lines(written).size() != 1 || written.back() != '\n')
                Fail("an explanation is not one JSON line", written);
            CheckJsonLines(written);
        } else if (single->output.explain) {
            CheckExplanation(written);
        } else {
            if (status == 0 && Lines(written).size() != 1) Fail("a result is not one line", written);
            if (status == 1 && !written.empty()) Fail("a calculation error wrote an output", written);
            CheckResultLines("ok\t" + written.substr(0, written.find('\n')));
        }
    } else if (std::holds_alternative<funkce::cli::UsageError>(invocation)) {
        if (status != 2 || !written.empty()) Fail("a usage error was not refused", written);
    }
    return 0;
}
