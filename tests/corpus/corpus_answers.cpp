// SPDX-License-Identifier: MIT
#include "corpus_answers.h"

#include <fstream>
#include <sstream>

#include "error_kind.h"

namespace funkce::corpus {
namespace {

// Splits at every separator and keeps empty pieces, so "a\t\tb" gives "a", "", "b", a trailing
// separator gives a last empty piece, and an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + 1);
    }
}

// An empty list is written as "-", so a neighbour column is never empty and the line always keeps
// its four tab-separated columns; Neighbours reads "-" back as the empty list.
std::string Join(const std::vector<std::string>& pieces) {
    if (pieces.empty()) return "-";
    std::string joined;
    for (const std::string& piece : pieces) {
        if (!joined.empty()) joined += ' ';
        joined += piece;
    }
    return joined;
}

std::vector<std::string> Neighbours(const std::string& column) {
    return column == "-" ? std::vector<std::string>{} : Split(column, ' ');
}

}  // namespace

// The tab must be at byte 1, so the operation index is exactly one character; an empty line or one
// without a tab gives npos and is malformed. The returned text views `line`, which must outlive
// it.
std::optional<Evaluation> ParseLine(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab != 1) return std::nullopt;
    const std::optional<Operation> operation = OperationAtIndex(line[0] - '0');
    if (!operation) return std::nullopt;
    return Evaluation{*operation, line.substr(tab + 1)};
}

std::string AnswerOf(const EvaluationOutcome& outcome) {
    return outcome.error == ErrorKind::kNone ? outcome.newText : ClassNameOf(outcome.error);
}

// Binary mode keeps a "\r" before each newline as part of the line; getline drops only the '\n'.
std::optional<std::vector<std::string>> ReadLines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));
    return lines;
}

// Any line of another shape fails the whole parse: an empty line splits into one column, and a
// line with three or five columns is refused too.
std::optional<std::vector<ExpectedAnswer>> ParseExpectedAnswers(const std::vector<std::string>& lines) {
    std::vector<ExpectedAnswer> answers;
    for (const std::string& line : lines) {
        if (line.starts_with('#')) continue;
        const std::vector<std::string> columns = Split(line, '\t');
        if (columns.size() != 2 && columns.size() != 4) return std::nullopt;
        ExpectedAnswer answer{columns[0], columns[1], {}, {}};
        if (columns.size() == 4) {
            answer.pointNeighbours = Neighbours(columns[2]);
            answer.commaNeighbours = Neighbours(columns[3]);
        }
        answers.push_back(std::move(answer));
    }
    return answers;
}

// Example: point "2.5", comma "2,5", point neighbours {"2.4999"}, no comma neighbours gives
// "2.5\t2,5\t2.4999\t-"; with no neighbours at all only the first two columns are written.
std::string FormatExpectedAnswer(const ExpectedAnswer& answer) {
    std::string line = answer.point + '\t' + answer.comma;
    if (!answer.pointNeighbours.empty() || !answer.commaNeighbours.empty()) {
        line += '\t' + Join(answer.pointNeighbours) + '\t' + Join(answer.commaNeighbours);
    }
    return line;
}

}  // namespace funkce::corpus
