// funkce-eval: the calculator's evaluation for scripts.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <variant>

#include "batch.h"
#include "command_line.h"
#include "decimal_separator.h"
#include "errors.h"
#include "evaluation.h"
#include "floating_point_environment.h"
#include "funkce_version.h"

namespace {

using namespace funkce;
using namespace funkce::cli;

DecimalSeparator SeparatorOrLocale(const std::optional<DecimalSeparator>& separator) {
    return separator ? *separator : ProcessLocaleDecimalSeparator();
}

// Failures to write show in the stream's error flag, checked at the end.
void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

int Run(const Invocation& invocation) {
    if (const auto* error = std::get_if<UsageError>(&invocation)) {
        std::fprintf(stderr, "funkce-eval: %s\n%sRun funkce-eval --help for more.\n",
                     error->reason.c_str(), kSynopsis);
        return 2;
    }
    if (std::holds_alternative<Help>(invocation)) {
        std::fputs(kSynopsis, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (std::holds_alternative<Version>(invocation)) {
        std::fputs("funkce-eval " FUNKCE_VERSION "\n", stdout);
        return 0;
    }
    if (const auto* batch = std::get_if<Batch>(&invocation)) {
        return RunBatch(STDIN_FILENO, STDOUT_FILENO, SeparatorOrLocale(batch->separator));
    }
    const auto& single = std::get<SingleEvaluation>(invocation);
    TTextFunction selectedFunction = nullptr;
    try {
        std::string text = Evaluate(selectedFunction, single.functionIndex, single.text,
                                    SeparatorOrLocale(single.separator));
        Print(stdout, text + '\n');
        return 0;
    } catch (const Exception& error) {
        Print(stderr, DisplayText(error) + '\n');
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    ResetFloatingPointEnvironment();
    int status = Run(ParseCommandLine({argv + 1, static_cast<std::size_t>(argc - 1)}));
    // A full disk or a closed pipe must not pass for success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "funkce-eval: cannot write the output: %s\n", std::strerror(errno));
        return 3;
    }
    return status;
}
