// SPDX-License-Identifier: MIT
#include "explanation_text.h"

#include <optional>
#include <vector>

#include "error_kind.h"
#include "escaped_text.h"
#include "utf8.h"

namespace funkce::cli {

namespace {

// Labels are padded to this width so that every step's text starts in the same column: "text" (4
// bytes) gets 9 spaces; a label of 13 bytes or more gets a single space.
constexpr std::size_t kLabelWidth = 13;

void Step(std::string& lines, std::string_view label, std::string_view text) {
    lines += label;
    lines.append(label.size() < kLabelWidth ? kLabelWidth - label.size() : 1, ' ');
    lines += text;
    lines += '\n';
}

// The user's text is escaped and put between double quotes, so an empty text shows as "" and a
// trailing space stays visible.
std::string Quoted(std::string_view text) { return '"' + EscapedText(text) + '"'; }

// The value's bit pattern first, then its decimal form, joined by " = ".
std::string Extended(const ExtendedValue& value) { return value.bits + " = " + value.decimal; }

std::string Double(const DoubleValue& value) { return value.bits + " = " + value.exact; }

std::string Names(const std::vector<std::string_view>& names) {
    // An empty list of conditions is written as "none" rather than left blank.
    if (names.empty()) return "none";
    std::string joined;
    for (const std::string_view name : names) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    return joined;
}

// The character the reading stopped at, as one escaped character (a byte
// where it is not UTF-8).
std::string CharacterAt(std::string_view text, std::size_t at) {
    // One whole UTF-8 character is taken from the stop position; where the bytes there do not
    // decode, a single byte is shown, and the escaping then writes it as \xHH.
    const std::optional<CodePoint> codePoint = DecodeUtf8(text.substr(at));
    return Quoted(text.substr(at, codePoint ? codePoint->length : 1));
}

// Builds the one "reading" line: the sign, the integer digits, the separator with its byte offset
// and the fraction digits, the exponent when one was written, then how the reading ended.
std::string Reading(std::string_view text, const Explanation& explanation) {
    const TextAsRead& reading = explanation.reading;
    std::string line = reading.sign ? std::string("sign ") + *reading.sign : std::string("no sign");
    line += ", digits " + Quoted(reading.integerDigits);
    if (reading.separatorAt) {
        line += ", separator " + Quoted(explanation.separator) + " at byte " + std::to_string(*reading.separatorAt);
        line += ", digits " + Quoted(reading.fractionDigits);
    } else {
        line += ", no separator";
    }
    if (!reading.exponentText.empty()) {
        line += ", exponent " + Quoted(reading.exponentText) + " = " + std::to_string(reading.exponent);
    }
    switch (reading.stop) {
        case ReadingStop::kEnd: return line + "; read to the end";
        case ReadingStop::kNoDigits:
            return line + "; stopped at byte " + std::to_string(reading.stoppedAt) +
                   ": no digit before or after the separator";
        case ReadingStop::kUnexpectedCharacter:
            return line + "; stopped at byte " + std::to_string(reading.stoppedAt) + ", " +
                   CharacterAt(text, reading.stoppedAt) + ": not part of a number there";
        case ReadingStop::kExponentTooLong:
            return line + "; stopped at byte " + std::to_string(reading.stoppedAt) +
                   ": the exponent is read no further once it reaches 500";
        case ReadingStop::kOutOfRange: return line + "; read to the end, but the value is beyond the extended range";
    }
    // Reached only for a ReadingStop value that no case above handles.
    return line;
}

// Said where the two working types can give different results: the
// logarithm, whose last bit the unit does not always round correctly.
std::string_view WorkingTypeText(std::string_view workingType) {
    // Only the exact string "x87" chooses the first wording; every other value is described as the
    // software path.
    return workingType == "x87" ? "the x87 unit; in software, on other processors, the last bit may differ"
                                : "software (GNU MPFR); on the x87 unit the last bit may differ";
}

}  // namespace

// Writes one labelled line per step, in the order of the evaluation; each optional step appears
// only when the explanation holds it, and an error ends the list after its own line.
std::string ExplanationText(const FunctionChoice& choice, std::string_view text, const Explanation& explanation) {
    std::string lines;
    // The name is followed by the operation's enumerator value in parentheses.
    Step(lines, "function", std::string(choice.name) + " (" + std::to_string(static_cast<int>(choice.operation)) + ")");
    // Only the logarithm names the type that computed it, since only there can the two types give
    // different last bits.
    if (choice.operation == Operation::kLn) Step(lines, "computed by", WorkingTypeText(explanation.workingType));
    Step(lines, "text", Quoted(text));
    Step(lines, "reading", Reading(text, explanation));
    if (explanation.digits) {
        std::string digits = Extended(*explanation.digits) + ", times 10^" + std::to_string(explanation.powerOfTen);
        // Reports the byte from which digits no longer add to the digit value but only raise the
        // power of ten.
        if (const auto uncounted = explanation.reading.firstUncountedDigit) {
            digits += "; from byte " + std::to_string(*uncounted) + " on, each digit only multiplies by ten";
        }
        Step(lines, "digits", digits);
    }
    if (explanation.read) Step(lines, "value read", Extended(*explanation.read));
    // This step is labelled with the function's own name, for example "ln".
    if (explanation.result) Step(lines, choice.name, Extended(*explanation.result));
    if (explanation.read) {
        // The conditions after reading are always listed once a value was read; those of the
        // operation and of the narrowing follow only when those steps took place.
        std::string conditions = "reading: " + Names(explanation.conditionsAfterReading);
        if (explanation.result)
            conditions += "; " + std::string(choice.name) + ": " + Names(explanation.conditionsAfterOperation);
        if (explanation.narrowed) conditions += "; narrowing: " + Names(explanation.conditionsAfterNarrowing);
        Step(lines, "conditions", conditions);
    }
    if (explanation.narrowed) Step(lines, "double", Double(*explanation.narrowed));
    if (explanation.outcome.error != ErrorKind::kNone) {
        // errorStep is dereferenced here, so an explanation that carries an error must also name
        // the step it occurred in.
        Step(lines, "error",
             "in the " + std::string(NameOf(*explanation.errorStep)) + ": " + ClassNameOf(explanation.outcome.error) +
                 ": " + EscapedText(DisplayText(explanation.outcome.message.Whole())));
        // After an error there are no digits or new text to show, so the list ends here.
        return lines;
    }
    Step(lines, "18 digits", explanation.eighteenDigits);
    Step(lines, "shown", explanation.outcome.newText);
    if (explanation.DiffersFromCorrectlyRounded()) {
        // Shown only when the double that was shown is not the nearest double to the exact answer;
        // correctlyRounded must then hold a value.
        Step(lines, "not nearest", "the exact answer's nearest double is " + Double(*explanation.correctlyRounded));
    }
    return lines;
}

}  // namespace funkce::cli
