// SPDX-License-Identifier: MIT
#include "funkce_eval.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <variant>

#include "batch.h"
#include "command_line.h"
#include "decimal_separator.h"
#include "error_kind.h"
#include "escaped_text.h"
#include "evaluation.h"
#include "explanation.h"
#include "explanation_text.h"
#include "funkce_version.h"
#include "json_answer.h"
#include "write_all.h"

namespace funkce::cli {

namespace {

// The separator given on the command line, or else the one of the process locale; a single
// evaluation, an explanation and a batch all pick theirs this way.
DecimalSeparator SeparatorOrLocale(const std::optional<DecimalSeparator>& separator) {
    return separator ? *separator : ProcessLocaleDecimalSeparator();
}

// A line on the error stream; what it repeats of the user's text cannot steer
// a terminal.
void WriteError(int error, const std::string& line) {
    // The line is escaped only when the error stream is a terminal, so a pipe or file gets the
    // bytes as they are; the new line is added after escaping so that it is not itself escaped.
    WriteAll(error, isatty(error) == 1 ? EscapedText(line) + '\n' : line + '\n');
}

}  // namespace

// Exit status: 2 for a usage error, 1 when the evaluation fails, 3 when the output cannot be
// written, 0 otherwise; a batch returns whatever RunBatch returns.
int RunFunkceEval(std::span<const char* const> arguments, StandardStreams streams) {
    const Invocation invocation = ParseCommandLine(arguments);
    if (const auto* usage = std::get_if<UsageError>(&invocation)) {
        WriteError(streams.error, "funkce-eval: " + usage->reason);
        // The synopsis is the program's own text, so it is written unescaped.
        WriteAll(streams.error, std::string(kSynopsis) + "Run funkce-eval --help for more.\n");
        return 2;
    }
    std::string output;
    int status = 0;
    if (std::holds_alternative<Help>(invocation)) {
        output = std::string(kSynopsis) + kHelp;
    } else if (std::holds_alternative<Version>(invocation)) {
        output = "funkce-eval " FUNKCE_VERSION "\n";
    } else if (const auto* batch = std::get_if<Batch>(&invocation)) {
        // A batch writes its answers and errors itself and returns here, skipping the single write
        // of `output` at the end.
        return RunBatch(streams.input, streams.output, streams.error, SeparatorOrLocale(batch->separator),
                        batch->output);
    } else if (const auto& single = std::get<SingleEvaluation>(invocation); single.output.explain) {
        // The steps go to the output, an error's among them.
        const Explanation explanation =
            Explain(single.choice->operation, single.text, SeparatorOrLocale(single.separator));
        if (single.output.json) {
            AppendJsonAnswer(output, 0, *single.choice, single.text, explanation.outcome);
            AppendJsonExplanation(output, explanation);
            output += "}\n";
        } else {
            output = ExplanationText(*single.choice, single.text, explanation);
        }
        // The explanation has gone to the output either way, but a failed evaluation still sets
        // status 1.
        if (explanation.outcome.error != ErrorKind::kNone) status = 1;
    } else {
        const EvaluationOutcome outcome =
            TryEvaluate(single.choice->operation, single.text, SeparatorOrLocale(single.separator));
        if (outcome.error == ErrorKind::kNone) {
            output = outcome.newText + '\n';
        } else {
            // On an error `output` stays empty, so the write below writes nothing and succeeds.
            WriteError(streams.error, DisplayText(outcome.message.Whole()));
            status = 1;
        }
    }
    // A full disk or a closed pipe must not pass for success.
    if (!WriteAll(streams.output, output)) {
        // errno is still the one WriteAll failed with, since nothing runs in between.
        ReportFailure(streams.error, "write the output", errno);
        return 3;
    }
    return status;
}

}  // namespace funkce::cli
