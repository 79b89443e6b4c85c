// SPDX-License-Identifier: MIT
#include "text_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "errors.h"
#include "number_to_text.h"
#include "separator_swap.h"

namespace funkce {
namespace {

using testing::SeparatorName;
using testing::WithSeparator;

struct Case {
    const char* input;  // with a comma as separator
    TTextFunction function;
    const char* outcome;  // the shown result, or the class name of the error
};

// Every function applies; kept apart so that each case names its function.
constexpr TTextFunction kSquare = SquareOfText;
constexpr TTextFunction kRoot = SquareRootOfText;
constexpr TTextFunction kLn = LnOfText;

// The rows are written with a comma. In the Point run, WithSeparator turns "1,23456" into
// "1.23456", and it turns each "3.5" row into "3,5". So the "3.5" rows check, under both
// separators, that the other separator is refused with EConvertError. Inputs beyond double, such
// as 1E400 and 1E600, still give a result when that result fits. From 1E4933 upward, reading fails
// for every function.
const Case kCases[] = {
    {"1,23456", kSquare, "1,5241383936"},
    {"1,23456", kRoot, "1,11110755554987"},
    {"1,23456", kLn, "0,210714631295173"},
    {"  3  ", kSquare, "9"},
    {"+2", kSquare, "4"},
    {"-3", kSquare, "9"},
    {"1e3", kSquare, "1000000"},
    {",", kSquare, "0"},
    {"1E", kSquare, "1"},
    {"", kSquare, "EConvertError"},
    {"", kRoot, "EConvertError"},
    {"", kLn, "EConvertError"},
    {"3.5", kSquare, "EConvertError"},
    {"3.5", kRoot, "EConvertError"},
    {"3.5", kLn, "EConvertError"},
    {"1E400", kRoot, "1E200"},
    {"1E400", kSquare, "EOverflow"},
    {"1E600", kRoot, "1E300"},
    {"1E700", kRoot, "EOverflow"},
    {"1E154", kSquare, "1E308"},
    {"1E155", kSquare, "EOverflow"},
    {"1E4932", kLn, "11356,3496786466"},
    {"1E4933", kSquare, "EConvertError"},
    {"1E4933", kRoot, "EConvertError"},
    {"1E4933", kLn, "EConvertError"},
    {"1E5000", kSquare, "EConvertError"},
    {"1E5000", kLn, "EConvertError"},
    {"1E-200", kSquare, "0"},
    {"-4", kRoot, "EInvalidOp"},
    {"-0", kRoot, "0"},
    {"0", kLn, "EZeroDivide"},
    {"-0", kLn, "EZeroDivide"},
    {"-1", kLn, "EInvalidOp"},
    {"1", kLn, "0"},
    // Squares far beyond double overflow already in extended precision.
    {"1E3000", kSquare, "EOverflow"},
    // A square below the smallest double is a denormal or zero, silently.
    {"1E-160", kSquare, "9,99988867182683E-321"},
};

// The function gets the swapped input, and its result is formatted with the same separator. Any
// Exception is turned into its class name, so one string comparison covers both results and
// errors. Other exception types escape this function and fail the test.
std::string Outcome(const Case& c, DecimalSeparator separator) {
    try {
        return NumberToText(c.function(WithSeparator(c.input, separator), separator), separator);
    } catch (const Exception& error) {
        return error.ClassName();
    }
}

class TextFunctionsTest : public ::testing::TestWithParam<DecimalSeparator> {};

// One test walks all the rows. EXPECT_EQ keeps a failing row from hiding the later ones, and each
// failure reports the row's comma-form input.
TEST_P(TextFunctionsTest, GiveTheOriginalsResultsAndErrors) {
    const DecimalSeparator separator = GetParam();
    for (const Case& c : kCases) {
        EXPECT_EQ(Outcome(c, separator), WithSeparator(c.outcome, separator)) << "input \"" << c.input << '"';
    }
}

// The message must quote the text exactly as it was passed, after the swap, including spaces, the
// tab and the non-ASCII bytes. If no error is thrown, ADD_FAILURE reports it. An exception of
// another type escapes the try, and gtest reports it.
TEST_P(TextFunctionsTest, ConversionErrorQuotesTheWholeText) {
    const DecimalSeparator separator = GetParam();
    for (const char* text : {"", "  3.5 ", "abc", "1E5000", "\t3", "ľščť"}) {
        const std::string input = WithSeparator(text, separator);
        try {
            SquareRootOfText(input, separator);
            ADD_FAILURE() << "no error for \"" << text << '"';
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + input + "' is not a valid floating point value");
        }
    }
}

// These texts hold no separator, so they are passed as they stand. Catching the EMathError base
// lets ClassName show which subclass was thrown.
TEST_P(TextFunctionsTest, MathErrorsCarryTheirClassesAndMessages) {
    const DecimalSeparator separator = GetParam();
    struct MathError {
        TTextFunction function;
        const char* text;
        const char* className;
        const char* message;
    };
    const MathError cases[] = {
        {SquareRootOfText, "-4", "EInvalidOp", "Invalid floating point operation"},
        {LnOfText, "0", "EZeroDivide", "Floating point division by zero"},
        {SquareOfText, "1E200", "EOverflow", "Floating point overflow"},
    };
    for (const MathError& c : cases) {
        try {
            c.function(c.text, separator);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EMathError& error) {
            EXPECT_STREQ(error.ClassName(), c.className) << c.text;
            EXPECT_EQ(error.Message(), c.message) << c.text;
        }
    }
}

// The test runs only with the comma. -0.0 compares equal to 0.0, so only signbit tells the sign
// apart.
TEST(TextFunctions, SquareRootOfNegativeZeroIsNegativeZero) {
    const double root = SquareRootOfText("-0", DecimalSeparator::Comma());
    EXPECT_EQ(root, 0.0);
    EXPECT_TRUE(std::signbit(root));
}

// Each TEST_P runs once per separator. SeparatorName gives the suffixes "Comma" and "Point" to the
// test names.
INSTANTIATE_TEST_SUITE_P(BothSeparators, TextFunctionsTest,
                         ::testing::Values(DecimalSeparator::Comma(), DecimalSeparator::Point()),
                         [](const auto& instance) { return SeparatorName(instance.param); });

}  // namespace
}  // namespace funkce
