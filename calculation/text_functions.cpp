#include "text_functions.h"

#include "errors.h"
#include "floating_point_environment.h"

namespace funkce {
namespace {

// Narrows the operation's result to double and raises what the operation or
// the narrowing flagged. After a failure the unit is reset, so that nothing
// pending reaches the next calculation.
double Finish(WorkingNumber result) {
    const double narrowed = NarrowToDouble(result);
    const std::uint16_t flags = RaisedFlags();
    if (flags & (kInvalidOperation | kDivisionByZero | kOverflow)) {
        ResetFloatingPointEnvironment();
        if (flags & kInvalidOperation) throw EInvalidOp(kInvalidOpMessage);
        if (flags & kDivisionByZero) throw EZeroDivide(kZeroDivideMessage);
        throw EOverflow(kOverflowMessage);
    }
    ClearFlags();  // underflow and inexact are masked and leave no trace
    return narrowed;
}

}  // namespace

double SquareOfText(std::string_view text, DecimalSeparator separator) {
    return Finish(Square(TextToNumber(text, separator)));
}

double SquareRootOfText(std::string_view text, DecimalSeparator separator) {
    return Finish(SquareRoot(TextToNumber(text, separator)));
}

double LnOfText(std::string_view text, DecimalSeparator separator) {
    return Finish(NaturalLogarithm(TextToNumber(text, separator)));
}

}  // namespace funkce
