// SPDX-License-Identifier: MIT
#include "corpus.h"

namespace funkce::bench {

namespace {

// Builds the corpus: the listed texts plus two generated ones, each paired with function indices
// 0, 1 and 2 in turn, so the corpus holds three entries per text.
std::vector<Evaluation> MakeCorpus() {
    std::vector<std::string> texts = {
        // short
        "2",
        "16",
        "10",
        "-3",
        "0.5",
        "1.23456",
        "1e3",
        "  3  ",
        "1E8",
        "99999999",
        "1234567.89",
        "0.0316227766",
        "0.001",
        "1E15",
        "1E400",
        "1E-200",
        "1E4932",
        // long
        "3.14159265358979323846264338327950288419716939937510",
        "2.71828182845904523536028747135266249775724709369995",
        "123456789012345678901234567890.123456789012345678901234567890",
        "0.000000000000000000000000000000012345678901234567890123456789",
        "-98765432109876543210.0123456789",
        "1.4142135623730950488016887242096980785696718753769480731766797379E100",
        // failing: not a number, negative root or logarithm, zero logarithm,
        // beyond the extended range, results beyond a double
        "",
        "abc",
        "3,5",
        "1E5000",
        "1E4933",
        "-4",
        "0",
        "-1",
        "1E155",
        "1E700",
    };
    std::string digits;
    // With i from 0, (i * 7 + 3) % 10 gives 3, 0, 7, 4, 1, 8, 5, 2, 9, 6 and then repeats, so the
    // 300 digits use every digit.
    for (int i = 0; i < 300; ++i) digits += static_cast<char>('0' + (i * 7 + 3) % 10);
    texts.push_back(digits);
    // The same digits again, as a fraction below one.
    texts.push_back("0." + digits);

    std::vector<Evaluation> corpus;
    for (const auto& text : texts) {
        for (int index = 0; index < 3; ++index) corpus.push_back({index, text});
    }
    return corpus;
}

}  // namespace

const std::vector<Evaluation>& Corpus() {
    // A function-local static: built on the first call only, and every caller shares this one
    // vector.
    static const std::vector<Evaluation> corpus = MakeCorpus();
    return corpus;
}

}  // namespace funkce::bench
