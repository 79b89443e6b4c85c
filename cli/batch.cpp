// SPDX-License-Identifier: MIT
#include "batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "error_kind.h"
#include "escaped_text.h"
#include "evaluation.h"
#include "explanation.h"
#include "json_answer.h"
#include "stop_signals.h"
#include "terminal_rows.h"
#include "write_all.h"

namespace funkce::cli {

namespace {

// Input is read, and answers are written, in blocks of this size: large
// enough for throughput, small enough that a file of many short lines never
// gathers more than a block of answers.
constexpr std::size_t kBlockSize = 1 << 16;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Answers gathered and written out in blocks that end at a line's end, so
// that whatever stops the program between two writes leaves whole lines. An
// answer longer than a block goes out whole, in a write of its own.
class AnswerOutput {
public:
    explicit AnswerOutput(int fd) : fd_(fd) { pending_.reserve(kBlockSize); }

    // The answer being made is appended here, ending with its newline.
    std::string& Text() { return pending_; }

    void EndAnswer() {
        if (pending_.size() < kBlockSize) {
            answerStart_ = pending_.size();
            return;
        }
        if (answerStart_ > 0 && pending_.size() - answerStart_ > kBlockSize) {
            Write(std::string_view(pending_).substr(0, answerStart_));
            Write(std::string_view(pending_).substr(answerStart_));
        } else {
            Write(pending_);
        }
        Clear();
    }

    void Flush() {
        Write(pending_);
        Clear();
    }

    // Appends `text` escaped to the answer being made. A long text goes in
    // pieces, each written out as a block fills, so that its echo is never
    // held whole beside the line.
    void AppendEscapedText(std::string_view text) {
        while (text.size() > kBlockSize) {
            // A piece ends where a character begins: a UTF-8 sequence has at
            // most three bytes after its first.
            std::size_t cut = kBlockSize;
            for (int back = 0; back < 3 && IsContinuationByte(text[cut]); ++back) --cut;
            if (IsContinuationByte(text[cut])) cut = kBlockSize;
            AppendEscaped(pending_, text.substr(0, cut));
            text.remove_prefix(cut);
            if (pending_.size() >= kBlockSize) {
                Write(pending_);
                pending_.clear();
                answerStart_ = 0;
            }
        }
        AppendEscaped(pending_, text);
    }

    // Forgets what is not yet written of the answer being made, when it
    // cannot be finished.
    void DropUnfinished() { pending_.resize(answerStart_); }

    bool Failed() const { return failure_ != 0; }
    int Failure() const { return failure_; }  // the errno of the failed write

private:
    static bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

    void Write(std::string_view answers) {
        if (!Failed() && !WriteAll(fd_, answers)) failure_ = errno;
    }

    void Clear() {
        pending_.clear();
        answerStart_ = 0;
        // The memory of a long answer is given back.
        if (pending_.capacity() > 4 * kBlockSize) {
            pending_.shrink_to_fit();
            pending_.reserve(kBlockSize);
        }
    }

    int fd_;
    std::string pending_;
    std::size_t answerStart_ = 0;
    int failure_ = 0;
};

// `message` with the user's text escaped, appended to the answer being made
// without a copy of the text in between. On a terminal of `columns` columns
// (0: not a terminal) the text is shortened so that the whole answer, whose
// first `prefixColumns` are written, is one row.
void AppendMessage(AnswerOutput& output, const ErrorMessage& message, std::size_t prefixColumns, std::size_t columns) {
    output.Text() += message.before;
    if (!message.userText) return;
    if (columns != 0) {
        // One column is kept free: some terminals wrap as soon as the last
        // one is written.
        const std::size_t used =
            prefixColumns + ColumnsAtMost(message.before, prefixColumns) + ColumnsAtMost(message.after) + 1;
        output.Text() += EscapedAndShortenedToColumns(*message.userText, columns > used ? columns - used : 0);
    } else {
        output.AppendEscapedText(*message.userText);
    }
    output.Text() += message.after;
}

class LineAnswerer {
public:
    LineAnswerer(DecimalSeparator separator, int output, Output form)
        : separator_(separator), output_(output), form_(form) {
        toTerminal_ = isatty(output) == 1;
    }

    void Answer(std::string_view line, AnswerOutput& output) {
        if (form_.json) return AnswerInJson(line, output);
        std::string& answer = output.Text();
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return Malformed("no tab after the index", output);
        const std::string_view index = line.substr(0, tab);
        const FunctionChoice* choice = FunctionChoiceByDigit(index);
        if (choice == nullptr) return Malformed("the index must be 0, 1 or 2", output);
        const EvaluationOutcome outcome = TryEvaluate(choice->operation, line.substr(tab + 1), separator_);
        if (outcome.error == ErrorKind::kNone) {
            answer += "ok\t";
            answer += outcome.newText;
        } else {
            sawCalculationError_ = true;
            const std::size_t start = answer.size();
            answer += ClassNameOf(outcome.error);
            answer += '\t';
            if (toTerminal_) {
                const std::size_t prefixColumns = ColumnsAtMost(std::string_view(answer).substr(start));
                AppendMessage(output, outcome.message, prefixColumns, TerminalColumns(output_));
            } else {
                AppendMessage(output, outcome.message, 0, 0);
            }
        }
        output.Text() += '\n';
        output.EndAnswer();
    }

    int ExitStatus() const { return sawMalformedLine_ ? 2 : sawCalculationError_ ? 1 : 0; }

private:
    // The JSON object of a line, the user's text in it written whole: JSON's
    // escapes leave nothing to shorten for a terminal.
    void AnswerInJson(std::string_view line, AnswerOutput& output) {
        ++lineNumber_;
        std::string& answer = output.Text();
        const std::size_t tab = line.find('\t');
        const FunctionChoice* choice =
            tab == std::string_view::npos ? nullptr : FunctionChoiceByDigit(line.substr(0, tab));
        if (choice == nullptr) {
            sawMalformedLine_ = true;
            AppendJsonMalformed(
                answer, lineNumber_, line,
                tab == std::string_view::npos ? "no tab after the index" : "the index must be 0, 1 or 2");
            return output.EndAnswer();
        }
        const std::string_view text = line.substr(tab + 1);
        if (form_.explain) {
            const Explanation explanation = Explain(choice->operation, text, separator_);
            AppendJsonAnswer(answer, lineNumber_, *choice, text, explanation.outcome);
            AppendJsonExplanation(answer, explanation);
            if (explanation.outcome.error != ErrorKind::kNone) sawCalculationError_ = true;
        } else {
            const EvaluationOutcome outcome = TryEvaluate(choice->operation, text, separator_);
            AppendJsonAnswer(answer, lineNumber_, *choice, text, outcome);
            if (outcome.error != ErrorKind::kNone) sawCalculationError_ = true;
        }
        answer += "}\n";
        output.EndAnswer();
    }

    void Malformed(std::string_view reason, AnswerOutput& output) {
        sawMalformedLine_ = true;
        output.Text() += "error\t";
        output.Text() += reason;
        output.Text() += '\n';
        output.EndAnswer();
    }

    DecimalSeparator separator_;
    int output_;
    Output form_;
    std::uint64_t lineNumber_ = 0;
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

// What the memory was being taken for, to tell when it runs out.
enum class Holding { kLine, kAnswer };

int AnswerLines(int input, int output, int error, DecimalSeparator separator, Output form, AnswerOutput& answers,
                Holding& holding) {
    LineAnswerer answerer(separator, output, form);
    InputBuffer buffer;
    bool atStart = true;
    // A byte-order mark is how some systems begin a UTF-8 file, not text.
    const auto withoutByteOrderMark = [&](std::string_view text) {
        if (atStart && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
        atStart = false;
        return text;
    };
    const auto answer = [&](std::string_view line) {
        holding = Holding::kAnswer;
        answerer.Answer(line, answers);
        holding = Holding::kLine;
    };
    for (;;) {
        // Answers go out before every read, which may wait: a driver that
        // sends one line at a time gets its answer at once.
        answers.Flush();
        if (answers.Failed() || !WaitForInputUnlessStopped(input)) break;
        char* free = buffer.PrepareForBlock();
        const ssize_t count = read(input, free, kBlockSize);
        if (count < 0) {
            // Not ready after all (another reader of a shared descriptor
            // took the input): waited on again.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            ReportFailure(error, "read the input", errno);
            return 3;
        }
        if (count == 0) {
            // A last line without a newline is a line all the same; one that
            // ends in a lone CR is read as if the CR LF were whole.
            std::string_view rest = withoutByteOrderMark(buffer.Rest());
            if (rest.empty()) break;
            if (rest.ends_with('\r')) rest.remove_suffix(1);
            answer(rest);
            break;
        }
        buffer.Filled(static_cast<std::size_t>(count));
        // A stop signal ends the batch after the answer being made.
        while (StopSignal() == 0) {
            const std::optional<std::string_view> line = buffer.NextLine();
            if (!line) break;
            answer(withoutByteOrderMark(*line));
        }
    }
    answers.Flush();
    if (answers.Failed()) {
        ReportFailure(error, "write the output", answers.Failure());
        return 3;
    }
    return answerer.ExitStatus();
}

}  // namespace

int RunBatch(int input, int output, int error, DecimalSeparator separator, Output form) {
    AnswerOutput answers(output);
    Holding holding = Holding::kLine;
    try {
        return AnswerLines(input, output, error, separator, form, answers, holding);
    } catch (const std::bad_alloc&) {
        // A line, or its answer, longer than the memory can hold (given back
        // by now): the whole answers before it go out, nothing more of its own.
        answers.DropUnfinished();
        answers.Flush();
        WriteAll(error, holding == Holding::kLine ? "funkce-eval: a line is too long to be held in memory\n"
                                                  : "funkce-eval: a line's answer is too long to be held in memory\n");
        return 3;
    }
}

}  // namespace funkce::cli
