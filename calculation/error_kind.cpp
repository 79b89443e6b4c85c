#include "error_kind.h"

#include "errors.h"

namespace funkce {

const char* ClassNameOf(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::kNone: break;
        case ErrorKind::kConvertError: return "EConvertError";
        case ErrorKind::kInvalidOp: return "EInvalidOp";
        case ErrorKind::kZeroDivide: return "EZeroDivide";
        case ErrorKind::kOverflow: return "EOverflow";
    }
    return "";
}

std::string MessageOf(ErrorKind kind, std::string_view text) {
    switch (kind) {
        case ErrorKind::kNone: break;
        case ErrorKind::kConvertError: return NotAValidFloatingPointValue(text).Message();
        case ErrorKind::kInvalidOp: return kInvalidOpMessage;
        case ErrorKind::kZeroDivide: return kZeroDivideMessage;
        case ErrorKind::kOverflow: return kOverflowMessage;
    }
    return {};
}

void Raise(ErrorKind kind, std::string_view text) {
    switch (kind) {
        case ErrorKind::kConvertError: throw NotAValidFloatingPointValue(text);
        case ErrorKind::kInvalidOp: throw EInvalidOp(kInvalidOpMessage);
        case ErrorKind::kZeroDivide: throw EZeroDivide(kZeroDivideMessage);
        case ErrorKind::kOverflow: throw EOverflow(kOverflowMessage);
        case ErrorKind::kNone: break;
    }
    throw Exception("no error");
}

}  // namespace funkce
