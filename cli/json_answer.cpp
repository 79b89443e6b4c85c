// SPDX-License-Identifier: MIT
#include "json_answer.h"

#include <charconv>
#include <optional>
#include <vector>

#include "error_kind.h"
#include "json_text.h"

namespace funkce::cli {

namespace {

// The fields of one object, written as they come, into the caller's text.
class Fields {
public:
    // Writes into the caller's string by reference, so that string must outlive the Fields.
    // `first` is false when the object already holds fields, so the next field starts with a
    // comma.
    explicit Fields(std::string& json, bool first = true) : json_(json), first_(first) {}

    // Starts a field: its value follows.
    std::string& Name(std::string_view name) {
        if (!first_) json_ += ',';
        first_ = false;
        json_ += '"';
        json_ += name;
        json_ += "\":";
        return json_;
    }

    // Returns what AppendJsonString returns; AppendJsonAnswer and AppendJsonMalformed use it as
    // whether the text was UTF-8.
    bool Text(std::string_view name, std::string_view text) { return AppendJsonString(Name(name), text); }
    void Raw(std::string_view name, std::string_view value) { Name(name) += value; }
    void Boolean(std::string_view name, bool value) { Raw(name, value ? "true" : "false"); }
    void Number(std::string_view name, long long value) {
        // A long long takes at most 19 digits and a sign, so 24 characters always hold it.
        char digits[24];
        Raw(name, std::string_view(digits, static_cast<std::size_t>(
                                               std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
    }

    // Any optional number written as a JSON number, or null when it has no value.
    template <class T>
    void Optional(std::string_view name, const std::optional<T>& value) {
        if (value) {
            Number(name, static_cast<long long>(*value));
        } else {
            Raw(name, "null");
        }
    }

    void OptionalText(std::string_view name, std::string_view text) {
        // An empty text stands for no value and is written as null, so this cannot write an empty
        // string.
        if (text.empty()) return Raw(name, "null");
        Text(name, text);
    }

    void Extended(std::string_view name, const std::optional<ExtendedValue>& value) {
        if (!value) return Raw(name, "null");
        Name(name) += '{';
        // The inner Fields starts as first on the same string, so the nested object's first field
        // has no comma, while the outer one's Name has already set its own first_ to false.
        Fields inner(json_);
        inner.Text("decimal", value->decimal);
        inner.Text("bits", value->bits);
        json_ += '}';
    }

    void Double(std::string_view name, const std::optional<DoubleValue>& value) {
        if (!value) return Raw(name, "null");
        Name(name) += '{';
        Fields inner(json_);
        inner.Text("bits", value->bits);
        inner.Text("exact", value->exact);
        json_ += '}';
    }

    void Names(std::string_view name, const std::vector<std::string_view>& names) {
        Name(name) += '[';
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) json_ += ',';
            AppendJsonString(json_, names[i]);
        }
        json_ += ']';
    }

private:
    std::string& json_;
    bool first_;
};

Fields Opened(std::string& json, std::uint64_t line) {
    json += '{';
    Fields fields(json);
    if (line != 0) fields.Number("line", static_cast<long long>(line));
    return fields;
}

}  // namespace

void AppendJsonAnswer(std::string& json, std::uint64_t line, const FunctionChoice& choice, std::string_view text,
                      const EvaluationOutcome& outcome) {
    Fields fields = Opened(json, line);
    fields.Text("function", choice.name);
    fields.Number("index", static_cast<int>(choice.operation));
    // The argument is evaluated before Boolean writes its name, so "text" comes before
    // "text_is_utf8", whose value is whether the text was UTF-8.
    fields.Boolean("text_is_utf8", fields.Text("text", text));
    // A success gets "result" and no "error" or "message"; either way the object is left open for
    // the caller.
    if (outcome.error == ErrorKind::kNone) {
        fields.Text("result", outcome.newText);
        return;
    }
    fields.Text("error", ClassNameOf(outcome.error));
    // The message's parts, its user's text among them, without a copy of the text.
    std::string& message = fields.Name("message");
    message += '"';
    AppendJsonEscaped(message, outcome.message.before);
    if (outcome.message.userText) AppendJsonEscaped(message, *outcome.message.userText);
    AppendJsonEscaped(message, outcome.message.after);
    message += '"';
}

void AppendJsonExplanation(std::string& json, const Explanation& explanation) {
    // Not first: AppendJsonAnswer has already written fields into this object, so each field here
    // starts with a comma.
    Fields fields(json, false);
    fields.Text("working_type", explanation.workingType);
    fields.Text("separator", explanation.separator);

    const TextAsRead& reading = explanation.reading;
    fields.Name("reading") += '{';
    {
        Fields read(json);
        // The sign as a one-character string, or null when the reading found none.
        read.OptionalText("sign", reading.sign ? std::string_view(&*reading.sign, 1) : std::string_view());
        read.Text("integer_digits", reading.integerDigits);
        read.Optional("separator_at", reading.separatorAt);
        read.Text("fraction_digits", reading.fractionDigits);
        read.Text("exponent_text", reading.exponentText);
        read.Number("exponent", reading.exponent);
        read.Optional("first_uncounted_digit", reading.firstUncountedDigit);
        read.Number("stopped_at", static_cast<long long>(reading.stoppedAt));
        read.Text("stop", NameOf(reading.stop));
    }
    // Closes "reading"; `read` ended with its block, and the fields after it go through `fields`
    // again.
    json += '}';
    fields.Extended("digits", explanation.digits);
    fields.Number("power_of_ten", explanation.powerOfTen);
    fields.Extended("read", explanation.read);
    fields.Extended("operation_result", explanation.result);
    fields.Name("conditions") += '{';
    {
        Fields conditions(json);
        conditions.Names("after_reading", explanation.conditionsAfterReading);
        conditions.Names("after_operation", explanation.conditionsAfterOperation);
        conditions.Names("after_narrowing", explanation.conditionsAfterNarrowing);
    }
    json += '}';
    fields.Double("double", explanation.narrowed);
    fields.OptionalText("eighteen_digits", explanation.eighteenDigits);
    // null when no step failed.
    fields.OptionalText("error_step", explanation.errorStep ? NameOf(*explanation.errorStep) : std::string_view());
    fields.Double("correctly_rounded", explanation.correctlyRounded);
    fields.Boolean("differs_from_correctly_rounded", explanation.DiffersFromCorrectlyRounded());
}

void AppendJsonMalformed(std::string& json, std::uint64_t line, std::string_view input, std::string_view reason) {
    Fields fields = Opened(json, line);
    fields.Boolean("input_is_utf8", fields.Text("input", input));
    fields.Text("malformed", reason);
    // Unlike AppendJsonAnswer, this closes its own object and line.
    json += "}\n";
}

}  // namespace funkce::cli
