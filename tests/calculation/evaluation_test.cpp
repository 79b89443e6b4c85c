// SPDX-License-Identifier: MIT
#include "evaluation.h"

#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "separator_swap.h"

namespace funkce {
namespace {

using testing::SeparatorName;
using testing::WithSeparator;

// The index picks the function (0 square, 1 square root, 2 natural logarithm), and newText is the
// expected field text, also written with a comma.
struct Case {
    const char* input;  // with a comma as separator
    int index;
    const char* newText;
};

// Results keep 15 significant digits without trailing zeros: √2 = 1,41421356237309505 rounds to
// 1,41421356237310 and shows as 1,4142135623731. A square of 1E7 is shown in full as
// 100000000000000, while 1E16 takes the exponent form, and 99999999² = 9999999800000001 shows as
// 9,9999998E15.
const Case kCases[] = {
    {"2", 1, "1,4142135623731"},
    {"10", 2, "2,30258509299405"},
    {"0,5", 2, "-0,693147180559945"},
    {"1E7", 0, "100000000000000"},
    {"1E8", 0, "1E16"},
    {"99999999", 0, "9,9999998E15"},
    {"31622777", 0, "1,00000002519173E15"},
    {"1234567,89", 0, "1524157875019,05"},
    {"1E10", 0, "1E20"},
    {"0,01", 0, "0,0001"},
    {"0,0316227766", 0, "0,000999999999893508"},
    {"0,001", 0, "1E-6"},
    {"1E15", 1, "31622776,6016838"},
    {"-0", 1, "0"},
};

// Each test runs once with the comma and once with the point.
class EvaluationTest : public ::testing::TestWithParam<DecimalSeparator> {
protected:
    // Evaluate receives the fixture's selection and updates it, so within one test each press sees
    // what the earlier presses selected.
    std::string Press(int index, const std::string& text) {
        return Evaluate(selectedFunction_, index, text, GetParam());
    }
    // Replaces the comma of a table text with the separator of this run.
    std::string Comma(const char* text) { return WithSeparator(text, GetParam()); }

    // Null means that no function has been selected yet.
    TTextFunction selectedFunction_ = nullptr;
};

TEST_P(EvaluationTest, GivesTheFieldsNewText) {
    for (const Case& c : kCases) {
        EXPECT_EQ(Press(c.index, Comma(c.input)), Comma(c.newText)) << "input \"" << c.input << '"';
    }
}

TEST_P(EvaluationTest, RepeatedPressesWorkOnThePreviousResult) {
    std::string field = "16";
    field = Press(1, field);
    EXPECT_EQ(field, "4");
    field = Press(1, field);
    EXPECT_EQ(field, "2");
    field = Press(1, field);
    EXPECT_EQ(field, Comma("1,4142135623731"));
    field = Press(0, field);  // the shown digits, not the double behind them
    // 1,4142135623731 is about 5E-15 above √2, so its square is about 2 + 1,4E-14, which to 15
    // digits is 2,00000000000001.
    EXPECT_EQ(field, Comma("2,00000000000001"));
}

// The conversion error is raised after index 2 has already selected the logarithm, so the
// selection stays even though the press fails.
TEST_P(EvaluationTest, FailureLeavesTheTextForTheNextPressWhichFailsTheSameWay) {
    const std::string field = "abc";
    for (int press = 0; press < 2; ++press) {
        try {
            Press(2, field);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "'abc' is not a valid floating point value");
        }
    }
    EXPECT_EQ(selectedFunction_, LnOfText);
}

// Index -1 and index 3 select nothing and reuse the logarithm, which gives 0 for 1; index 0 then
// selects the square, and 3 gives 9.
TEST_P(EvaluationTest, SelectionTakesEffectAtThePressAndAnIndexOutsideKeepsThePrevious) {
    EXPECT_EQ(Press(2, "1"), "0");
    EXPECT_EQ(selectedFunction_, LnOfText);
    EXPECT_EQ(Press(-1, "1"), "0");
    EXPECT_EQ(Press(3, "1"), "0");
    EXPECT_EQ(selectedFunction_, LnOfText);
    EXPECT_EQ(Press(0, "3"), "9");
    EXPECT_EQ(selectedFunction_, SquareOfText);
}

// With no selection and an index outside the range, the text comes back unchanged and is not
// parsed, so "abc" raises nothing.
TEST_P(EvaluationTest, WithNothingEverSelectedTheTextStays) {
    EXPECT_EQ(Press(-1, "abc"), "abc");
    EXPECT_EQ(selectedFunction_, nullptr);
}

// Each instance is named by its separator, so a failure shows which of the two runs it belongs to.
INSTANTIATE_TEST_SUITE_P(BothSeparators, EvaluationTest,
                         ::testing::Values(DecimalSeparator::Comma(), DecimalSeparator::Point()),
                         [](const auto& instance) { return SeparatorName(instance.param); });

// One table: each index's function is the function of its operation, and
// its digit selects it; nothing outside 0 to 2 does.
TEST(Evaluation, FunctionsAreNumberedInTheWindowsOrder) {
    const struct {
        TTextFunction function;
        Operation operation;
        const char* digit;
    } cases[] = {
        {SquareOfText, Operation::kSquare, "0"},
        {SquareRootOfText, Operation::kSquareRoot, "1"},
        {LnOfText, Operation::kLn, "2"},
    };
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(FunctionAtIndex(index), cases[index].function) << index;
        EXPECT_EQ(OperationAtIndex(index), cases[index].operation) << index;
        // Choosing by the digit string and choosing by the index must give the same entry.
        EXPECT_EQ(FunctionChoiceByDigit(cases[index].digit), FunctionChoiceAt(index)) << index;
    }
    EXPECT_EQ(FunctionChoices().size(), 3u);
    for (const int outside : {-1, 3}) {
        EXPECT_EQ(FunctionAtIndex(outside), nullptr);
        EXPECT_FALSE(OperationAtIndex(outside).has_value());
    }
    // '/' sorts just below '0' and "3" is one past the last index; empty text, two digits and a
    // trailing space are refused as well.
    for (const char* digit : {"/", "3", "", "00", "1 "}) EXPECT_EQ(FunctionChoiceByDigit(digit), nullptr) << digit;
}

}  // namespace
}  // namespace funkce

namespace funkce {
namespace {

// The bulk path must give exactly what the window's path gives or raises.
TEST(TryEvaluate, AgreesWithEvaluateOnResultsAndErrors) {
    // The texts mix valid numbers, a lone separator, padded text, empty text, a point where the
    // separator is a comma, zero and negatives for the root and the logarithm, and exponents on
    // both sides of the extended format's largest value of about 1,19E4932.
    const char* texts[] = {"1,23456", "2",     "-0",    ",",     "  3  ",  "",       "abc",    "3.5",    "-4", "0",
                           "-1",      "1E155", "1E400", "1E700", "1E4932", "1E4933", "1E5000", "1E-200", "0,5"};
    const DecimalSeparator comma = DecimalSeparator::Comma();
    for (int index = 0; index < 3; ++index) {
        for (const char* text : texts) {
            std::string expected;
            try {
                // A fresh selection for each text, so the index alone picks the function, as
                // OperationAtIndex does for the bulk path.
                TTextFunction selectedFunction = nullptr;
                // A result and an error both become one string, "ok " and the text or the class
                // name and the message, so a single comparison checks both.
                expected = "ok " + Evaluate(selectedFunction, index, text, comma);
            } catch (const Exception& error) {
                expected = std::string(error.ClassName()) + " " + error.Message();
            }
            // TryEvaluate reports through its outcome instead of throwing; ErrorKind::kNone marks
            // a result.
            const EvaluationOutcome outcome = TryEvaluate(*OperationAtIndex(index), text, comma);
            const std::string actual = outcome.error == ErrorKind::kNone
                                           ? "ok " + outcome.newText
                                           : std::string(ClassNameOf(outcome.error)) + " " + outcome.message.Whole();
            EXPECT_EQ(actual, expected) << index << " \"" << text << '"';
        }
    }
}

}  // namespace
}  // namespace funkce
