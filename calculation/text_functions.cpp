#include "text_functions.h"

#include "floating_point_environment.h"
#include "number_reading.h"

namespace funkce {
namespace {

WorkingNumber Apply(Operation operation, WorkingNumber x) {
    switch (operation) {
        case Operation::kSquare: return Square(x);
        case Operation::kSquareRoot: return SquareRoot(x);
        case Operation::kLn: return NaturalLogarithm(x);
    }
    return x;
}

constexpr std::uint16_t kTrapped = kInvalidOperation | kDivisionByZero | kOverflow;

// Narrows the operation's result to double and reports what the operation or
// the narrowing flagged. After a failure the unit is reset, so that nothing
// pending reaches the next calculation.
Calculated Finish(WorkingNumber result) {
    // A failed operation's infinity or NaN is not narrowed: the unit stores
    // such values slowly, and the failure is known already.
    std::uint16_t flags = RaisedFlags();
    double narrowed = 0;
    if ((flags & kTrapped) == 0) {
        narrowed = NarrowToDouble(result);
        flags = RaisedFlags();
    }
    if (flags & kTrapped) {
        ResetUnit();
        if (flags & kInvalidOperation) return {0, ErrorKind::kInvalidOp};
        if (flags & kDivisionByZero) return {0, ErrorKind::kZeroDivide};
        return {0, ErrorKind::kOverflow};
    }
    // Underflow and inexact are masked and leave no trace. Clearing is slow,
    // and an exact result has nothing to clear.
    if (flags != 0) ClearFlags();
    return {narrowed, ErrorKind::kNone};
}

double ValueOrRaise(Calculated calculated, std::string_view text) {
    if (calculated.error != ErrorKind::kNone) Raise(calculated.error, text);
    return calculated.value;
}

}  // namespace

Calculated Calculate(Operation operation, std::string_view text, DecimalSeparator separator) noexcept {
    WorkingNumber x;
    if (!ReadNumber(text, separator, x)) {
        ClearFlags();
        return {0, ErrorKind::kConvertError};
    }
    return Finish(Apply(operation, x));
}

double SquareOfText(std::string_view text, DecimalSeparator separator) {
    return ValueOrRaise(Calculate(Operation::kSquare, text, separator), text);
}

double SquareRootOfText(std::string_view text, DecimalSeparator separator) {
    return ValueOrRaise(Calculate(Operation::kSquareRoot, text, separator), text);
}

double LnOfText(std::string_view text, DecimalSeparator separator) {
    return ValueOrRaise(Calculate(Operation::kLn, text, separator), text);
}

}  // namespace funkce
