#include "text_functions.h"

#include "number_reading.h"

namespace funkce {
namespace {

template <class Extended>
typename Extended::Number Apply(Operation operation, const typename Extended::Number& x) {
    switch (operation) {
        case Operation::kSquare: return Extended::Square(x);
        case Operation::kSquareRoot: return Extended::SquareRoot(x);
        case Operation::kLn: return Extended::NaturalLogarithm(x);
    }
    return x;
}

// Narrows the operation's result to double and reports what the operation or
// the narrowing flagged. After a failure the unit is reset, so that nothing
// pending reaches the next calculation.
template <class Extended>
Calculated Finish(const typename Extended::Number& result) {
    // A failed operation's infinity or NaN is not narrowed: the unit stores
    // such values slowly, and the failure is known already.
    std::uint16_t flags = Extended::RaisedFlags();
    double narrowed = 0;
    if ((flags & kTrappedFlags) == 0) {
        narrowed = Extended::NarrowToDouble(result);
        flags = Extended::RaisedFlags();
    }
    if (flags & kTrappedFlags) {
        Extended::ResetAfterFailure();
        if (flags & kInvalidOperation) return {0, ErrorKind::kInvalidOp};
        if (flags & kDivisionByZero) return {0, ErrorKind::kZeroDivide};
        return {0, ErrorKind::kOverflow};
    }
    // Underflow and inexact are masked and leave no trace. Clearing is slow,
    // and an exact result has nothing to clear.
    if (flags != 0) Extended::ClearFlags();
    return {narrowed, ErrorKind::kNone};
}

double ValueOrRaise(Calculated calculated, std::string_view text) {
    if (calculated.error != ErrorKind::kNone) Raise(calculated.error, text);
    return calculated.value;
}

}  // namespace

template <class Extended>
Calculated CalculateWith(Operation operation, std::string_view text, DecimalSeparator separator) noexcept {
    [[maybe_unused]] const typename Extended::CalculationScope scope;
    typename Extended::Number x;
    if (!ReadNumber<Extended>(text, separator, x)) {
        Extended::ClearFlags();
        return {0, ErrorKind::kConvertError};
    }
    return Finish<Extended>(Apply<Extended>(operation, x));
}

#if FUNKCE_HAS_HARDWARE_EXTENDED
template Calculated CalculateWith<HardwareExtended>(Operation, std::string_view, DecimalSeparator) noexcept;
#endif
template Calculated CalculateWith<SoftwareExtended>(Operation, std::string_view, DecimalSeparator) noexcept;

Calculated Calculate(Operation operation, std::string_view text, DecimalSeparator separator) noexcept {
    return CalculateWith<DefaultExtended>(operation, text, separator);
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
