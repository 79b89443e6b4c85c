// SPDX-License-Identifier: MIT
#include "batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "evaluation.h"
#include "terminal_text.h"
#include "write_all.h"

namespace funkce::cli {

namespace {

// Input is read, and answers are written, in blocks of this size: large
// enough for throughput, small enough that a file of many short lines never
// gathers more than a block of answers.
constexpr std::size_t kBlockSize = 1 << 16;

// Answers gathered up to a block and written out; an answer larger than a
// block (the message about a long text) goes out directly, never copied.
class AnswerOutput {
public:
    explicit AnswerOutput(int fd) : fd_(fd) { pending_.reserve(kBlockSize); }

    void Append(std::string_view piece) {
        if (pending_.size() + piece.size() > kBlockSize) {
            Flush();
            if (piece.size() > kBlockSize) {
                if (!Failed() && !WriteAll(fd_, piece)) failure_ = errno;
                return;
            }
        }
        pending_ += piece;
    }

    void Flush() {
        if (!Failed() && !WriteAll(fd_, pending_)) failure_ = errno;
        pending_.clear();
    }

    bool Failed() const { return failure_ != 0; }
    int Failure() const { return failure_; }  // the errno of the failed write

private:
    int fd_;
    std::string pending_;
    int failure_ = 0;
};

class LineAnswerer {
public:
    LineAnswerer(DecimalSeparator separator, bool toTerminal) : separator_(separator), toTerminal_(toTerminal) {}

    void Answer(std::string_view line, AnswerOutput& output) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return Malformed("no tab after the index", output);
        const std::string_view index = line.substr(0, tab);
        const std::optional<Operation> operation = index.size() == 1 ? OperationAtIndex(index[0] - '0') : std::nullopt;
        if (!operation) return Malformed("the index must be 0, 1 or 2", output);
        const std::string_view text = line.substr(tab + 1);
        const EvaluationOutcome outcome = TryEvaluate(*operation, text, separator_);
        if (outcome.error == ErrorKind::kNone) {
            output.Append("ok\t");
            output.Append(outcome.newText);
        } else {
            sawCalculationError_ = true;
            output.Append(ClassNameOf(outcome.error));
            output.Append("\t");
            // The message repeats the text, which may be as long as the
            // line: it is made once and written without a further copy.
            const std::string message = MessageOf(outcome.error, text);
            if (toTerminal_) {
                output.Append(EscapedForTerminal(message));
            } else {
                output.Append(message);
            }
        }
        output.Append("\n");
    }

    int ExitStatus() const { return sawMalformedLine_ ? 2 : sawCalculationError_ ? 1 : 0; }

private:
    void Malformed(std::string_view reason, AnswerOutput& output) {
        sawMalformedLine_ = true;
        output.Append("error\t");
        output.Append(reason);
        output.Append("\n");
    }

    DecimalSeparator separator_;
    bool toTerminal_;
    bool sawMalformedLine_ = false;
    bool sawCalculationError_ = false;
};

// The bytes read and not yet answered. It grows to hold the longest line and
// shrinks back once that line is answered, so one long line does not keep
// its memory for the rest of the input. Grown with realloc: the C library
// remaps a large block instead of copying it, and pages not yet read into
// stay untouched.
class InputBuffer {
public:
    InputBuffer() { Reallocate(2 * kBlockSize); }
    ~InputBuffer() { std::free(data_); }
    InputBuffer(const InputBuffer&) = delete;
    InputBuffer& operator=(const InputBuffer&) = delete;

    // Moves the unanswered bytes to the front and makes room for a block.
    char* PrepareForBlock() {
        if (begin_ > 0) {
            std::memmove(data_, data_ + begin_, end_ - begin_);
            end_ -= begin_;
            scanned_ -= begin_;
            begin_ = 0;
        }
        if (capacity_ > 4 * kBlockSize && end_ <= kBlockSize) {
            char* small = static_cast<char*>(std::malloc(2 * kBlockSize));
            if (small == nullptr) throw std::bad_alloc();
            std::memcpy(small, data_, end_);
            std::free(data_);
            data_ = small;
            capacity_ = 2 * kBlockSize;
        } else if (capacity_ - end_ < kBlockSize) {
            Reallocate(std::max(2 * capacity_, end_ + kBlockSize));
        }
        return data_ + end_;
    }

    void Filled(std::size_t count) { end_ += count; }

    // The next complete line without its line ending, or nothing. A long
    // line is searched for its end only once.
    std::optional<std::string_view> NextLine() {
        const void* found = std::memchr(data_ + scanned_, '\n', end_ - scanned_);
        if (found == nullptr) {
            scanned_ = end_;
            return std::nullopt;
        }
        const std::size_t newline = static_cast<std::size_t>(static_cast<const char*>(found) - data_);
        std::string_view line(data_ + begin_, newline - begin_);
        begin_ = scanned_ = newline + 1;
        // The line ending belongs to the protocol, not to the text.
        if (line.ends_with('\r')) line.remove_suffix(1);
        return line;
    }

    // What is left after the last newline.
    std::string_view Rest() const { return {data_ + begin_, end_ - begin_}; }

private:
    void Reallocate(std::size_t capacity) {
        char* grown = static_cast<char*>(std::realloc(data_, capacity));
        if (grown == nullptr) throw std::bad_alloc();
        data_ = grown;
        capacity_ = capacity;
    }

    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    // [begin_, end_) is unanswered; no newline lies in [begin_, scanned_).
    std::size_t begin_ = 0, scanned_ = 0, end_ = 0;
};

}  // namespace

namespace {

int AnswerLines(int input, int output, int error, DecimalSeparator separator) {
    LineAnswerer answerer(separator, isatty(output) == 1);
    AnswerOutput answers(output);
    InputBuffer buffer;
    for (;;) {
        // Answers go out before every read, which may wait: a driver that
        // sends one line at a time gets its answer at once.
        answers.Flush();
        if (answers.Failed()) break;
        char* free = buffer.PrepareForBlock();
        const ssize_t count = read(input, free, kBlockSize);
        if (count < 0) {
            if (errno == EINTR) continue;
            ReportFailure(error, "read the input", errno);
            return 3;
        }
        if (count == 0) break;
        buffer.Filled(static_cast<std::size_t>(count));
        while (const std::optional<std::string_view> line = buffer.NextLine()) answerer.Answer(*line, answers);
    }
    // A last line without a newline is a line all the same.
    if (!answers.Failed() && !buffer.Rest().empty()) answerer.Answer(buffer.Rest(), answers);
    answers.Flush();
    if (answers.Failed()) {
        ReportFailure(error, "write the output", answers.Failure());
        return 3;
    }
    return answerer.ExitStatus();
}

}  // namespace

int RunBatch(int input, int output, int error, DecimalSeparator separator) {
    try {
        return AnswerLines(input, output, error, separator);
    } catch (const std::bad_alloc&) {
        // A line longer than the memory can hold: the answers so far are out.
        WriteAll(error, "funkce-eval: a line is too long to be held in memory\n");
        return 3;
    }
}

}  // namespace funkce::cli
