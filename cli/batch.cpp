#include "batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "evaluation.h"

namespace funkce::cli {

namespace {

constexpr std::size_t kReadSize = 1 << 16;

class LineAnswerer {
public:
    explicit LineAnswerer(DecimalSeparator separator) : separator_(separator) {}

    void Answer(std::string_view line, std::string& output) {
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return Malformed("no tab after the index", output);
        const std::string_view index = line.substr(0, tab);
        const std::optional<Operation> operation = index.size() == 1 ? OperationAtIndex(index[0] - '0') : std::nullopt;
        if (!operation) return Malformed("the index must be 0, 1 or 2", output);
        // Every line names its function, so the batch keeps no selection of
        // its own; failures come back as values, not as thrown errors.
        const std::string_view text = line.substr(tab + 1);
        const EvaluationOutcome outcome = TryEvaluate(*operation, text, separator_);
        if (outcome.error == ErrorKind::kNone) {
            output += "ok\t";
            output += outcome.newText;
        } else {
            output += ClassNameOf(outcome.error);
            output += '\t';
            output += MessageOf(outcome.error, text);
        }
        output += '\n';
    }

    bool SawMalformedLine() const { return sawMalformedLine_; }

private:
    void Malformed(std::string_view reason, std::string& output) {
        sawMalformedLine_ = true;
        output += "error\t";
        output += reason;
        output += '\n';
    }

    DecimalSeparator separator_;
    bool sawMalformedLine_ = false;
};

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "funkce-eval: cannot write the output: %s\n", std::strerror(errno));
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

int RunBatch(int input, int output, DecimalSeparator separator) {
    LineAnswerer answerer(separator);
    std::string answers;
    // buffer[begin, end) holds input not yet answered; no newline lies in
    // [begin, scanned), so a long line is searched only once.
    std::string buffer;
    std::size_t begin = 0, scanned = 0, end = 0;
    for (;;) {
        // Answers go out only before a read that may wait: a driver that
        // sends one line at a time gets its answer at once, and a file is
        // written in large blocks.
        if (!WriteAll(output, answers)) return 3;
        answers.clear();

        if (begin > 0) {
            std::memmove(buffer.data(), buffer.data() + begin, end - begin);
            end -= begin;
            scanned -= begin;
            begin = 0;
        }
        if (buffer.size() - end < kReadSize) buffer.resize(std::max(2 * buffer.size(), end + kReadSize));
        ssize_t count = read(input, buffer.data() + end, buffer.size() - end);
        if (count < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "funkce-eval: cannot read the input: %s\n", std::strerror(errno));
            return 3;
        }
        if (count == 0) break;
        end += static_cast<std::size_t>(count);

        while (const void* found = std::memchr(buffer.data() + scanned, '\n', end - scanned)) {
            std::size_t newline = static_cast<std::size_t>(static_cast<const char*>(found) - buffer.data());
            answerer.Answer(std::string_view(buffer).substr(begin, newline - begin), answers);
            begin = scanned = newline + 1;
        }
        scanned = end;
    }
    // A last line without a newline is a line all the same.
    if (begin < end) answerer.Answer(std::string_view(buffer).substr(begin, end - begin), answers);
    if (!WriteAll(output, answers)) return 3;
    return answerer.SawMalformedLine() ? 2 : 0;
}

}  // namespace funkce::cli
