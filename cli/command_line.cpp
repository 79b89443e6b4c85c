// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "evaluation.h"

namespace funkce::cli {

// kHelp begins with the two remaining usage lines, indented to sit under "Usage:", so it reads as
// the continuation of kSynopsis when written right after it.
const char* const kSynopsis =
    "Usage: funkce-eval [--separator C] [--explain [--json]] FUNCTION TEXT\n"
    "       funkce-eval --batch [--separator C] [--json [--explain]]\n";

// The help promises that options are read only before FUNCTION and that -- ends them;
// ParseCommandLine keeps both, so a change to either must be made in both places.
const char* const kHelp =
    "       funkce-eval --help\n"
    "       funkce-eval --version\n"
    "\n"
    "Applies FUNCTION (square, sqrt or ln; or its index 0, 1 or 2) to TEXT read\n"
    "as a number and prints the new text. Options are read only before FUNCTION,\n"
    "so TEXT may begin with \"-\" or be empty; -- ends the options.\n"
    "\n"
    "  --separator C, --separator=C\n"
    "                 the decimal separator: one that some locale of Unicode's\n"
    "                 CLDR or of the C library writes (the point, the comma or\n"
    "                 U+066B); any other character is refused with the reason\n"
    "                 (default: the locale's, from LC_ALL, LC_NUMERIC or LANG,\n"
    "                 when it passes the same rule; otherwise a point)\n"
    "  --batch        read lines INDEX<TAB>TEXT from standard input and write one\n"
    "                 line for each: ok<TAB>NEWTEXT or KIND<TAB>MESSAGE, or\n"
    "                 error<TAB>REASON for a malformed line; a line may end in\n"
    "                 LF, CR LF, or a lone CR at the end of the input, and a\n"
    "                 byte-order mark at the start is skipped\n"
    "  --explain      show every step of the evaluation, a step a line: the text\n"
    "                 as read, the extended value read and the operation's\n"
    "                 result (21 digits and the 80-bit pattern), the conditions\n"
    "                 raised, the double (its pattern and exact expansion), the\n"
    "                 18 and the 15 digits, the step of an error, and the\n"
    "                 correctly rounded double where it is another; with --batch\n"
    "                 only together with --json\n"
    "  --json         write each answer as one JSON object on a line of its own\n"
    "                 (JSON Lines), with --batch or --explain only; a byte of\n"
    "                 TEXT that is not UTF-8 is written as \\udcXX, XX the byte\n"
    "  --help, -h     print this text (alone)\n"
    "  --version      print the version (alone)\n"
    "\n"
    "In --batch answers, and in any text shown on a terminal, the user's text is\n"
    "escaped, so that each answer is one line with one tab and hides nothing:\n"
    "\\\\ for a backslash, \\xHH for a control character below U+0080, DEL or a\n"
    "byte that is not UTF-8, \\uHHHH and \\UHHHHHHHH for any other control, format\n"
    "character (U+200B, U+FEFF, tags ...), private-use or unassigned code point,\n"
    "U+2028, U+2029, space other than U+0020, or character that shows as nothing\n"
    "or as a blank (U+034F, U+FE0F, U+3164, U+2800 ...). A script recovers the\n"
    "exact text by replacing, from the left, \\\\ with \\, \\xHH with the byte HH and\n"
    "\\uHHHH and \\UHHHHHHHH with the UTF-8 of that code point. On a terminal a\n"
    "batch answer that would wrap is shortened in the middle, saying how many\n"
    "characters were left out.\n"
    "A single evaluation's message goes into a pipe or a file as it is.\n"
    "\n"
    "SIGINT, SIGTERM and SIGHUP stop a batch after the answer being written: the\n"
    "output ends at a line's end and the program ends by the same signal.\n"
    "\n"
    "Exit status: 0 success (in batch mode: every line had a result); 1 a\n"
    "calculation error; 2 a usage error or a malformed batch line; 3 an input or\n"
    "output failure.\n";

namespace {

// A FUNCTION: a choice's name or the digit of its index.
const FunctionChoice* FunctionNamed(std::string_view name) {
    // The index digit is tried before the names, so "1" finds its choice by digit and "sqrt" by an
    // exact, case-sensitive name match; anything else gives nullptr, which the caller turns into a
    // usage error.
    if (const FunctionChoice* choice = FunctionChoiceByDigit(name)) return choice;
    for (const FunctionChoice& choice : FunctionChoices()) {
        if (name == choice.name) return &choice;
    }
    return nullptr;
}

}  // namespace

// Reads the options up to the first operand or "--", then checks the flags against each other and
// the operand count; because those checks come after the loop, the flags may come in any order, so
// "--json --batch" and "--batch --json" give the same Batch.
Invocation ParseCommandLine(std::span<const char* const> arguments) {
    bool batch = false;
    Output output;
    std::optional<DecimalSeparator> separator;
    std::size_t next = 0;
    // Options stop at the first operand, so that a TEXT such as "-4" is never
    // taken for an option.
    while (next < arguments.size()) {
        std::string_view argument = arguments[next];
        if (argument == "--") {
            ++next;
            break;
        }
        // "-" alone and any argument not starting with '-' is an operand and ends the options;
        // before FUNCTION, anything else beginning with '-' is read as an option, so a TEXT such
        // as "-4" is safe only after FUNCTION or after "--".
        if (argument.size() < 2 || argument[0] != '-') break;
        // Advanced before the checks, so that for "--separator" arguments[next] is already the
        // argument after it.
        ++next;
        const bool help = argument == "--help" || argument == "-h";
        if (help || argument == "--version") {
            // --help and --version must be the only argument: "--batch --help" and "-h -h" are
            // both usage errors.
            if (arguments.size() != 1) return UsageError{std::string(argument) + " takes no other argument"};
            if (help) return Help{};
            return Version{};
        }
        if (argument == "--batch" || argument == "--explain" || argument == "--json") {
            (argument == "--batch" ? batch : argument == "--explain" ? output.explain : output.json) = true;
            continue;
        }
        std::optional<std::string_view> value;
        if (argument == "--separator") {
            // "--separator" given as the last argument has no value to take.
            if (next == arguments.size()) return UsageError{"--separator needs a value"};
            // The next argument is taken as the value whatever it holds, so "--separator -" sets a
            // hyphen as the separator and is not read as an option.
            value = arguments[next++];
        } else if (argument.starts_with("--separator=")) {
            // The first '=' is the one right after "--separator", so the value is everything after
            // it and may be empty or contain further '='; FromUtf8 then decides whether it is one
            // character.
            value = argument.substr(argument.find('=') + 1);
        }
        if (!value) return UsageError{"unknown option " + std::string(argument)};
        // A later separator option replaces an earlier one, and each is checked in full when it is
        // read.
        separator = DecimalSeparator::FromUtf8(*value);
        if (!separator) return UsageError{"the separator must be exactly one character"};
        if (const auto reason = UnusableSeparatorReason(*separator)) return UsageError{std::string(*reason)};
    }

    std::span<const char* const> operands = arguments.subspan(next);
    // The JSON form needs --batch or --explain to write into.
    if (output.json && !batch && !output.explain) return UsageError{"--json goes with --batch or --explain"};
    if (batch) {
        if (output.explain && !output.json) return UsageError{"--explain goes with --batch only together with --json"};
        // Batch lines name their own function, so even "--batch -- x" is refused.
        if (!operands.empty()) return UsageError{"--batch takes no FUNCTION or TEXT"};
        return Batch{separator, output};
    }
    // Only the count of operands is checked, so an empty TEXT ("") is accepted here and is judged
    // by the evaluation.
    if (operands.size() != 2) return UsageError{"expected FUNCTION and TEXT"};
    const FunctionChoice* choice = FunctionNamed(operands[0]);
    if (choice == nullptr) return UsageError{"unknown function " + std::string(operands[0])};
    // The text stays a view into `arguments` and is not copied.
    return SingleEvaluation{choice, operands[1], separator, output};
}

}  // namespace funkce::cli
